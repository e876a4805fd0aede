#pragma once

// The item vectors of the controls (Children, Items, TabItems). Indices are positions in the
// vector; an index past the end is out_of_bounds_code. An inserted element must not already have
// a parent (invalid_argument_code); a removed element lives on while a handle refers to it.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/object.h"

namespace quorvel::platform {

namespace detail {
enum class VectorId : std::uint8_t {
    Children,          // Grid, StackPanel
    ListItems,         // ListView
    MenuItems,         // MenuFlyout, MenuBarItem
    MenuBarItems,      // MenuBar
    SelectorBarItems,  // SelectorBar
    TabItems,          // TabView
};

// The untyped operations behind ElementVector<T>, with the errors described above; the owner's
// own errors (empty, closed, no such vector: no_interface_code) come first.
[[nodiscard]] Result<DependencyObject> vector_get_at(const DependencyObject& owner, VectorId id,
                                                     std::uint32_t index);
[[nodiscard]] Result<std::uint32_t> vector_size(const DependencyObject& owner, VectorId id);
[[nodiscard]] Result<std::optional<std::uint32_t>> vector_index_of(const DependencyObject& owner,
                                                                   VectorId id,
                                                                   const DependencyObject& item);
[[nodiscard]] Status vector_insert_at(const DependencyObject& owner, VectorId id,
                                      std::uint32_t index, const DependencyObject& item);
[[nodiscard]] Status vector_append_all(const DependencyObject& owner, VectorId id,
                                       std::span<const DependencyObject> items);
[[nodiscard]] Status vector_remove_at(const DependencyObject& owner, VectorId id,
                                      std::uint32_t index);
[[nodiscard]] Status vector_clear(const DependencyObject& owner, VectorId id);
}  // namespace detail

template <class T>
class ElementVector {
  public:
    ElementVector(DependencyObject owner, detail::VectorId id)
        : owner_(std::move(owner)), id_(id) {}

    // The item at `index` as a T.
    [[nodiscard]] Result<T> GetAt(std::uint32_t index) const {
        auto item = detail::vector_get_at(owner_, id_, index);
        if (!item) {
            return std::unexpected(item.error());
        }
        return item->template As<T>();
    }
    [[nodiscard]] Result<std::uint32_t> Size() const { return detail::vector_size(owner_, id_); }
    // The position of `item` (identity), or nothing when it is not in the vector.
    [[nodiscard]] Result<std::optional<std::uint32_t>> IndexOf(const T& item) const {
        return detail::vector_index_of(owner_, id_, item);
    }
    // Inserts before `index`; index == Size() appends.
    [[nodiscard]] Status InsertAt(std::uint32_t index, const T& item) const {
        return detail::vector_insert_at(owner_, id_, index, item);
    }
    [[nodiscard]] Status RemoveAt(std::uint32_t index) const {
        return detail::vector_remove_at(owner_, id_, index);
    }
    [[nodiscard]] Status Append(const T& item) const {
        auto size = Size();
        if (!size) {
            return std::unexpected(size.error());
        }
        return InsertAt(*size, item);
    }
    // Appends the items in order, laid out once for all: for many rows at a time. Nothing is
    // appended when any of them cannot be (the errors of InsertAt).
    template <std::derived_from<T> U>
    [[nodiscard]] Status AppendAll(std::span<const U> items) const {
        std::vector<DependencyObject> objects(items.begin(), items.end());
        return detail::vector_append_all(owner_, id_, objects);
    }
    [[nodiscard]] Status Clear() const { return detail::vector_clear(owner_, id_); }

  private:
    DependencyObject owner_;
    detail::VectorId id_;
};

}  // namespace quorvel::platform

#pragma once

// Handles to the objects of the user interface. A handle is a counted reference: copying it is
// cheap, two handles are equal when they refer to the same object, and every call on a handle
// returns a value or an Error — a handle whose object is gone answers object_closed_code, never
// crashes. All calls belong to the UI thread (a call from another thread is an error).
//
// Conventions (see README.md): handle methods are PascalCase like the names of the screens
// (`box.Text()`, `box.Text("x")`); getters return Result<T>, setters and event registration
// return Status. Event argument structs are plain aggregates with snake_case fields.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/error.h"

namespace quorvel::platform {

// The "object has been closed" code: the handle's object was destroyed.
inline constexpr std::uint32_t object_closed_code = 0x80000013;
// The object is not of the kind asked for (a cast failed).
inline constexpr std::uint32_t no_interface_code = 0x80004002;
// The handle is empty (default-constructed).
inline constexpr std::uint32_t null_reference_code = 0x80004003;
// An index outside a vector.
inline constexpr std::uint32_t out_of_bounds_code = 0x8000000B;
// An argument the call cannot take (wrong kind of child, element already has a parent, ...).
inline constexpr std::uint32_t invalid_argument_code = 0x80070057;
// FindName found nothing of that name.
inline constexpr std::uint32_t name_not_found_code = 0x80070490;
// A call from a thread other than the UI thread.
inline constexpr std::uint32_t wrong_thread_code = 0x8001010E;
// ShowAsync while the window already shows a dialog (this one or another).
inline constexpr std::uint32_t dialog_open_code = 0x80000019;

// Every kind of object the markup loader and the platform create.
enum class ElementKind : std::uint8_t {
    Grid,
    StackPanel,
    Border,
    ScrollViewer,
    TextBlock,
    TextBox,
    PasswordBox,
    AutoSuggestBox,
    ComboBox,
    ComboBoxItem,
    Button,
    HyperlinkButton,
    CheckBox,
    RadioButton,
    ProgressRing,
    FontIcon,
    SelectorBar,
    SelectorBarItem,
    ListView,
    MenuBar,
    MenuBarItem,
    MenuFlyout,
    MenuFlyoutItem,
    MenuFlyoutSeparator,
    KeyboardAccelerator,
    ContentDialog,
    TabView,
    TabViewItem,
    Window,
};

// The markup name of a kind ("TextBox").
[[nodiscard]] std::string_view kind_name(ElementKind kind);

namespace detail {
struct Life;  // the shared record that a handle holds; defined inside the platform library
}

// The base of every handle: identity, kind, casts and name lookup.
class DependencyObject {
  public:
    // An empty handle; every call on it fails with null_reference_code.
    DependencyObject() = default;
    // Used by the platform to make handles; not for callers.
    explicit DependencyObject(std::shared_ptr<detail::Life> life) : life_(std::move(life)) {}

    static bool accepts(ElementKind) { return true; }

    // The kind of the object, or an error when the handle is empty or its object is gone.
    [[nodiscard]] Result<ElementKind> Kind() const;
    // True when the handle refers to an object that still exists.
    [[nodiscard]] bool IsAlive() const;
    // True when the object exists and is of kind T (or a kind T accepts).
    template <class T>
    [[nodiscard]] bool Is() const {
        auto kind = Kind();
        return kind && T::accepts(*kind);
    }
    // The same object as a T handle, or no_interface_code naming both kinds.
    template <class T>
    [[nodiscard]] Result<T> As() const {
        auto kind = Kind();
        if (!kind) {
            return std::unexpected(kind.error());
        }
        if (!T::accepts(*kind)) {
            return std::unexpected(cast_error(*kind, T::type_name));
        }
        return T(life_);
    }

    // The element named `name` (x:Name) in the name scope this object was parsed in; every
    // parsed text is its own scope. A name that is not there is name_not_found_code.
    [[nodiscard]] Result<DependencyObject> FindName(std::string_view name) const;
    // FindName followed by As<T>().
    template <class T>
    [[nodiscard]] Result<T> FindNameAs(std::string_view name) const {
        auto found = FindName(name);
        if (!found) {
            return std::unexpected(found.error());
        }
        return found->template As<T>();
    }

    // Identity: the same object (two empty handles are equal).
    friend bool operator==(const DependencyObject& a, const DependencyObject& b) {
        return a.same_object(b);
    }

    // For the platform library: the shared record behind the handle.
    const std::shared_ptr<detail::Life>& life() const { return life_; }

    static constexpr std::string_view type_name = "DependencyObject";

  protected:
    std::shared_ptr<detail::Life> life_;

  private:
    [[nodiscard]] bool same_object(const DependencyObject& other) const;
    [[nodiscard]] static Error cast_error(ElementKind actual, std::string_view wanted);
};

}  // namespace quorvel::platform

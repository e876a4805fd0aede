/*
 * Implements the item vectors of elements as free functions that take an owner handle and a vector
 * id. Every call first goes through host_of, which turns that pair into the owner's ItemHost or an
 * error; the host then does the actual storing and detaching. Insertions pass through insertable,
 * which refuses items of the wrong kind, items that already have a parent and items that would end
 * up inside themselves. Removals are two steps in fixed order: the host takes the item out, then
 * the node's release_removed decides whether it is destroyed or left to its handles.
 */
#include "platform/element_vector.h"

#include <algorithm>
#include <vector>

#include "objects/node.h"

namespace quorvel::platform::detail {

namespace {

// The pointer belongs to the node and is meant for use within the current call. Errors from
// resolve (wrong thread, empty handle, closed element) pass through unchanged; a live element
// without this vector gives no_interface_code.
Result<ItemHost*> host_of(const DependencyObject& owner, VectorId id) {
    auto node = resolve<Node>(owner);
    if (!node) {
        return std::unexpected(node.error());
    }
    ItemHost* host = (*node)->items(id);
    if (host == nullptr) {
        return std::unexpected(error_with(no_interface_code, "The element has no such vector."));
    }
    return host;
}

Error bounds_error() {
    return error_with(out_of_bounds_code, "The index is outside the vector.");
}

// An element with a widget is judged by that widget's parent; actions and plain objects, which
// have no view, by their QObject parent.
bool has_parent(Node& node) {
    if (QWidget* view = node.view()) {
        return view->parentWidget() != nullptr;
    }
    return node.object()->parent() != nullptr;
}

// True when `inner` is the same widget as `outer` or one of its ancestors, so the test is whether
// `outer` lies within `inner`. With the owner passed as `outer`, it stops a parentless grid from
// being inserted into a panel that sits somewhere inside that grid, which would make a cycle of
// parents.
bool contains(Node& outer, Node& inner) {
    QWidget* outer_view = outer.view();
    QWidget* inner_view = inner.view();
    return outer_view != nullptr && inner_view != nullptr &&
           (outer_view == inner_view || inner_view->isAncestorOf(outer_view));
}

}  // namespace

Result<DependencyObject> vector_get_at(const DependencyObject& owner, VectorId id,
                                       std::uint32_t index) {
    auto host = host_of(owner, id);
    if (!host) {
        return std::unexpected(host.error());
    }
    if (index >= (*host)->size()) {
        return std::unexpected(bounds_error());
    }
    // A host may answer with null for a valid index; the caller then gets the same error as for a
    // closed object.
    Node* item = (*host)->at(index);
    if (item == nullptr) {
        return std::unexpected(closed_error());
    }
    return DependencyObject(item->life());
}

Result<std::uint32_t> vector_size(const DependencyObject& owner, VectorId id) {
    auto host = host_of(owner, id);
    if (!host) {
        return std::unexpected(host.error());
    }
    return (*host)->size();
}

Result<std::optional<std::uint32_t>> vector_index_of(const DependencyObject& owner, VectorId id,
                                                     const DependencyObject& item) {
    auto host = host_of(owner, id);
    if (!host) {
        return std::unexpected(host.error());
    }
    // Reads the record directly instead of through resolve, so an empty or dead `item` counts as
    // not found and is not an error.
    Node* wanted = item.life() ? item.life()->node : nullptr;
    if (wanted == nullptr) {
        return std::optional<std::uint32_t>();
    }
    const std::uint32_t size = (*host)->size();
    for (std::uint32_t i = 0; i < size; ++i) {
        if ((*host)->at(i) == wanted) {
            return std::optional<std::uint32_t>(i);
        }
    }
    return std::optional<std::uint32_t>();
}

namespace {

// The node of `item` if it may be inserted into `host` of `owner`, else the error.
Result<Node*> insertable(const DependencyObject& owner, ItemHost& host,
                         const DependencyObject& item) {
    auto node = resolve<Node>(item);
    if (!node) {
        return std::unexpected(node.error());
    }
    if (!host.accepts(**node)) {
        return std::unexpected(error_with(
            invalid_argument_code,
            "A " + std::string(kind_name((*node)->kind())) + " cannot be an item here."));
    }
    // Not checked for an error because both callers obtained `host` through host_of, which has
    // already resolved the same owner.
    auto owner_node = resolve<Node>(owner);
    if (has_parent(**node) || contains(**owner_node, **node)) {
        return std::unexpected(
            error_with(invalid_argument_code, "The element already has a parent."));
    }
    return *node;
}

}  // namespace

Status vector_insert_at(const DependencyObject& owner, VectorId id, std::uint32_t index,
                        const DependencyObject& item) {
    auto host = host_of(owner, id);
    if (!host) {
        return std::unexpected(host.error());
    }
    // Resolved ahead of the bounds check so that a dead or empty item reports its own error even
    // when the index is wrong too.
    auto node = resolve<Node>(item);
    if (!node) {
        return std::unexpected(node.error());
    }
    // An index equal to the size is allowed and appends: with 3 items, 3 is accepted and 4 is
    // refused.
    if (index > (*host)->size()) {
        return std::unexpected(bounds_error());
    }
    auto checked = insertable(owner, **host, item);
    if (!checked) {
        return std::unexpected(checked.error());
    }
    return (*host)->insert(index, **checked);
}

// Checks the whole batch before inserting anything, so an item refused by these checks leaves the
// vector as it was. An error from insert_all itself gives no such promise: the default version
// stops at the first failed insert and keeps the earlier ones.
Status vector_append_all(const DependencyObject& owner, VectorId id,
                         std::span<const DependencyObject> items) {
    auto host = host_of(owner, id);
    if (!host) {
        return std::unexpected(host.error());
    }
    std::vector<Node*> nodes;
    nodes.reserve(items.size());
    for (const DependencyObject& item : items) {
        auto checked = insertable(owner, **host, item);
        if (!checked) {
            return std::unexpected(checked.error());
        }
        nodes.push_back(*checked);
    }
    // None has a parent yet, so one given twice would pass the checks above.
    std::vector<Node*> sorted = nodes;
    // Sorting brings equal pointers together, so a, b, a becomes a, a, b and adjacent_find reports
    // the pair. It works on a copy because `nodes` must keep the caller's order for insert_all.
    std::ranges::sort(sorted);
    if (std::ranges::adjacent_find(sorted) != sorted.end()) {
        return std::unexpected(
            error_with(invalid_argument_code, "The element already has a parent."));
    }
    return (*host)->insert_all((*host)->size(), nodes);
}

Status vector_remove_at(const DependencyObject& owner, VectorId id, std::uint32_t index) {
    auto host = host_of(owner, id);
    if (!host) {
        return std::unexpected(host.error());
    }
    if (index >= (*host)->size()) {
        return std::unexpected(bounds_error());
    }
    // take has to come first: release_removed expects an object the vector has let go of and may
    // delete it at once, so `removed` must not be used afterwards.
    if (Node* removed = (*host)->take(index)) {
        removed->release_removed();
    }
    return {};
}

Status vector_clear(const DependencyObject& owner, VectorId id) {
    auto host = host_of(owner, id);
    if (!host) {
        return std::unexpected(host.error());
    }
    // Takes from the end, so no remaining item changes its index. The size is read again on each
    // pass, and the loop ends only because take shortens the vector.
    while ((*host)->size() > 0) {
        if (Node* removed = (*host)->take((*host)->size() - 1)) {
            removed->release_removed();
        }
    }
    return {};
}

}  // namespace quorvel::platform::detail

#pragma once

// Inside the platform library only (includes Qt): the record behind every handle.
//
// Every object the layer creates (widget, action, plain QObject) also derives from Node. A
// handle holds a shared Life whose `node` is cleared when the object dies, so dead handles
// answer an error instead of touching freed memory. A parentless object with no handle left is
// destroyed; an object with a parent belongs to that parent.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringView>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/element_vector.h"
#include "platform/object.h"
#include "platform/ui_element.h"

namespace quorvel::platform::detail {

class Node;

struct Life {
    Node* node = nullptr;
    ~Life();
};

// The x:Names of one parsed text.
struct NameScope {
    std::unordered_map<std::string, Node*> names;
};

struct Thickness {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The outcome of one markup attribute: true applied, false not a property of this element,
// error a message about the value.
using PropertyResult = std::expected<bool, std::string>;

// A vector of child objects hosted by a node (Children, Items, TabItems).
class ItemHost {
  public:
    virtual ~ItemHost() = default;
    virtual std::uint32_t size() const = 0;
    virtual Node* at(std::uint32_t index) const = 0;
    // The node is parentless and of an accepted kind (checked by the caller via accepts()).
    virtual bool accepts(const Node& node) const = 0;
    virtual Status insert(std::uint32_t index, Node& node) = 0;
    // Inserts the nodes (as insert() takes them) in order before `index`; a host that can
    // lay them out once for all does.
    virtual Status insert_all(std::uint32_t index, std::span<Node* const> nodes);
    // Detaches the item from the vector and hides it (it may keep its parent object); the
    // caller releases it with Node::release_removed.
    virtual Node* take(std::uint32_t index) = 0;
};

class Node {
  public:
    explicit Node(ElementKind kind) : kind_(kind) {}
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual QObject* object() = 0;
    // The widget that shows the element; nullptr for actions and plain objects.
    virtual QWidget* view() { return nullptr; }
    // The widget to focus, type into and send keys to.
    virtual QWidget* input_view() { return view(); }

    ElementKind kind() const { return kind_; }
    // A handle record for this node (shared by all handles that exist at the same time).
    std::shared_ptr<Life> life();
    bool has_handles() const { return !life_.expired(); }
    template <class T>
    T handle() {
        return T(life());
    }

    // Markup attributes special to this kind (the loader handles the common ones).
    virtual PropertyResult set_property(QStringView name, QStringView value);
    // After all attributes and children of the element are read.
    virtual Status finish_markup() { return {}; }
    virtual ItemHost* items(VectorId) { return nullptr; }

    virtual void set_collapsed(bool collapsed);
    bool collapsed() const { return collapsed_; }
    virtual void set_enabled(bool enabled);
    virtual bool enabled();
    virtual void set_padding(const Thickness& padding);
    // After the object left its parent: destroyed now when no handle refers to it, else it
    // belongs to its handles from now on.
    void release_if_unowned();
    // After an item vector let go of the (hidden) object: destroyed when no handle refers to it,
    // else made parentless and owned by its handles. Deleting is much cheaper than reparenting.
    void release_removed();
    // Marks a parentless object as owned by its handles (a parsed root, a created item).
    void own_by_handles() { handle_owned_ = true; }
    // Called when the last handle is gone: destroys a parentless object its handles owned.
    virtual void on_last_handle_gone();

    // Attached layout data read by the panels.
    int grid_row = 0;
    int grid_column = 0;
    Thickness margin;
    HorizontalAlignment horizontal_alignment = HorizontalAlignment::Stretch;
    VerticalAlignment vertical_alignment = VerticalAlignment::Stretch;

    std::shared_ptr<NameScope> scope;
    std::string x_name;
    QString tool_tip;
    QString automation_name;
    // The attributes whose values name theme resources ("{ThemeResource ...}"), set again when
    // the theme changes; each an index into the texts theme_switch.cpp keeps once.
    std::vector<std::uint32_t> theme_bound;
    // Test seam (testing.h, refuse_calls): calls through handles answer as for a closed element.
    bool refuses_calls = false;

  private:
    ElementKind kind_;
    bool collapsed_ = false;
    bool handle_owned_ = false;
    std::weak_ptr<Life> life_;
};

// Buttons, check boxes and combo boxes sit left and vertically centred unless told otherwise.
inline void use_control_alignment(Node& node) {
    node.horizontal_alignment = HorizontalAlignment::Left;
    node.vertical_alignment = VerticalAlignment::Center;
}

// The node behind a widget created by this layer, or nullptr.
Node* node_of(QObject* object);

// True on the thread that runs the application's event loop.
bool on_ui_thread();

// Counts handlers that are running, so objects released inside them are deleted later.
class EventScope {
  public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
    static bool active();
};

// Deletes now, or after the running event handlers when inside one.
void safe_delete(QObject* object);

Error closed_error();
Error error_with(std::uint32_t code, std::string message);

// The live node of type N behind a handle, or the error a handle call gives.
template <class N>
Result<N*> resolve(const DependencyObject& handle) {
    if (!on_ui_thread()) {
        return std::unexpected(
            error_with(wrong_thread_code, "The element belongs to the UI thread."));
    }
    if (!handle.life()) {
        return std::unexpected(error_with(null_reference_code, "The handle is empty."));
    }
    Node* node = handle.life()->node;
    if (node == nullptr || node->refuses_calls) {
        return std::unexpected(closed_error());
    }
    auto* typed = dynamic_cast<N*>(node);
    if (typed == nullptr) {
        return std::unexpected(error_with(
            no_interface_code, "The element is a " + std::string(kind_name(node->kind())) +
                                   " and does not support this call."));
    }
    return typed;
}

// Raises an event to a list of handlers: by index, so handlers may add handlers, and stopping
// when the source dies. `Handlers` is a std::vector of std::function.
template <class Handlers, class... Args>
void raise_event(Node& source, Handlers& handlers, Args&&... args) {
    if (handlers.empty()) {
        return;
    }
    EventScope scope;
    auto life = source.life();
    for (std::size_t i = 0; i < handlers.size() && life->node != nullptr; ++i) {
        auto handler = handlers[i];
        handler(args...);
    }
}

// Runs `f` on the live node of type N behind the handle: Status for a void `f`, else
// Result of what `f` returns; the handle's error when it has no such node.
template <class N, class F>
auto with_node(const DependencyObject& handle, F&& f) {
    using R = std::invoke_result_t<F, N*>;
    using Out = std::conditional_t<std::is_void_v<R>, Status, Result<R>>;
    auto node = resolve<N>(handle);
    if (!node) {
        return Out(std::unexpected(node.error()));
    }
    if constexpr (std::is_void_v<R>) {
        f(*node);
        return Out{};
    } else {
        return Out(f(*node));
    }
}

QString to_qstring(std::string_view text);
std::string to_std(const QString& text);

}  // namespace quorvel::platform::detail

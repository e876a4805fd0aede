/*
 * Implements the properties and calls common to all elements by forwarding them to the Node behind
 * the handle. Most go through with_node, which resolves the handle, runs a lambda on the node and
 * wraps the outcome, so the lambdas never see a dead or refusing element. Texts such as the tool
 * tip are kept on the node as well as passed to the widget, so they can be read back even for
 * elements that have no widget.
 */
#include "platform/ui_element.h"

#include "controls/long_text.h"
#include "objects/node.h"
#include "platform/window.h"
#include "windows/window_widgets.h"

namespace quorvel::platform {

using detail::Node;
using detail::with_node;

bool UIElement::accepts(ElementKind kind) {
    return kind != ElementKind::MenuFlyout && kind != ElementKind::KeyboardAccelerator &&
           kind != ElementKind::Window;
}

// Reports the element's own flag, not what is on screen: an element inside a collapsed parent can
// still answer Visible.
Result<platform::Visibility> UIElement::Visibility() const {
    return with_node<Node>(*this, [](Node* node) {
        return node->collapsed() ? platform::Visibility::Collapsed : platform::Visibility::Visible;
    });
}

Status UIElement::Visibility(platform::Visibility value) const {
    return with_node<Node>(
        *this, [&](Node* node) { node->set_collapsed(value == platform::Visibility::Collapsed); });
}

// By default this is QWidget::isEnabled, which also depends on the parents: after IsEnabled(true)
// it still gives false while a parent widget is disabled.
Result<bool> UIElement::IsEnabled() const {
    return with_node<Node>(*this, [](Node* node) { return node->enabled(); });
}

Status UIElement::IsEnabled(bool value) const {
    return with_node<Node>(*this, [&](Node* node) { node->set_enabled(value); });
}

Result<platform::XamlRoot> UIElement::XamlRoot() const {
    auto node = detail::resolve<Node>(*this);
    if (!node) {
        return std::unexpected(node.error());
    }
    detail::WindowWidget* window = detail::window_of((*node)->view());
    if (window == nullptr) {
        return std::unexpected(
            detail::error_with(null_reference_code, "The element is not in a window."));
    }
    return window->handle<platform::XamlRoot>();
}

// An element that cannot take the focus now gives false, not an error. The FocusState argument has
// no effect; Qt is told OtherFocusReason each time.
Result<bool> UIElement::Focus(FocusState) const {
    return with_node<Node>(*this, [](Node* node) {
        QWidget* target = node->input_view();
        // isVisible is also false when an ancestor is hidden, so an element in a collapsed panel
        // is refused here.
        if (target == nullptr || !target->isVisible() || !target->isEnabled()) {
            return false;
        }
        target->setFocus(Qt::OtherFocusReason);
        return true;
    });
}

Result<std::string> UIElement::ToolTip() const {
    return with_node<Node>(*this, [](Node* node) { return detail::to_std(node->tool_tip); });
}

Status UIElement::ToolTip(std::string_view value) const {
    return with_node<Node>(*this, [&](Node* node) {
        node->tool_tip = detail::to_qstring(value);
        if (QWidget* view = node->view()) {
            // The widget receives the result of plain_tool_tip, while the node keeps the text as
            // given, which is what the getter returns.
            view->setToolTip(detail::plain_tool_tip(node->tool_tip));
        }
    });
}

Result<std::string> UIElement::AutomationName() const {
    return with_node<Node>(*this, [](Node* node) { return detail::to_std(node->automation_name); });
}

Status UIElement::AutomationName(std::string_view value) const {
    return with_node<Node>(*this, [&](Node* node) {
        node->automation_name = detail::to_qstring(value);
        // The name goes on the widget that takes focus and typing, which may be a different one
        // from view().
        QWidget* target = node->input_view();
        if (target != nullptr) {
            target->setAccessibleName(node->automation_name);
        }
    });
}

}  // namespace quorvel::platform

/*
 * Implements what handles of every kind share: reporting the kind, liveness, identity and lookup
 * by name. Calls that need a working element go through resolve and return its errors, while
 * IsAlive and same_object read the shared Life record directly and cannot fail. The kind names
 * defined here also feed the error texts built by cast_error and resolve.
 */
#include "platform/object.h"

#include <array>

#include "objects/node.h"

namespace quorvel::platform {

// The table is indexed by the enumerator's numeric value, so its order must match ElementKind: 0
// gives "Grid" and 28 gives "Window". A new kind needs its name at the same position and a larger
// array size; at() throws for a value past the end.
std::string_view kind_name(ElementKind kind) {
    static constexpr std::array<std::string_view, 29> names = {
        "Grid",
        "StackPanel",
        "Border",
        "ScrollViewer",
        "TextBlock",
        "TextBox",
        "PasswordBox",
        "AutoSuggestBox",
        "ComboBox",
        "ComboBoxItem",
        "Button",
        "HyperlinkButton",
        "CheckBox",
        "RadioButton",
        "ProgressRing",
        "FontIcon",
        "SelectorBar",
        "SelectorBarItem",
        "ListView",
        "MenuBar",
        "MenuBarItem",
        "MenuFlyout",
        "MenuFlyoutItem",
        "MenuFlyoutSeparator",
        "KeyboardAccelerator",
        "ContentDialog",
        "TabView",
        "TabViewItem",
        "Window",
    };
    return names.at(static_cast<std::size_t>(kind));
}

Result<ElementKind> DependencyObject::Kind() const {
    auto node = detail::resolve<detail::Node>(*this);
    if (!node) {
        return std::unexpected(node.error());
    }
    return (*node)->kind();
}

// Applies neither the thread check nor refuses_calls, so an element made to refuse calls still
// counts as alive.
bool DependencyObject::IsAlive() const {
    return life_ && life_->node != nullptr;
}

bool DependencyObject::same_object(const DependencyObject& other) const {
    // Also makes two empty handles equal. Handles with different records whose objects are both
    // gone fall through and compare unequal.
    if (life_ == other.life_) {
        return true;
    }
    // Two records can only exist for one object one after the other; a live pointer decides.
    detail::Node* mine = life_ ? life_->node : nullptr;
    detail::Node* theirs = other.life_ ? other.life_->node : nullptr;
    return mine != nullptr && mine == theirs;
}

Error DependencyObject::cast_error(ElementKind actual, std::string_view wanted) {
    return detail::error_with(no_interface_code, "The element is a " +
                                                     std::string(kind_name(actual)) + ", not a " +
                                                     std::string(wanted) + ".");
}

Result<DependencyObject> DependencyObject::FindName(std::string_view name) const {
    auto node = detail::resolve<detail::Node>(*this);
    if (!node) {
        return std::unexpected(node.error());
    }
    const auto& scope = (*node)->scope;
    if (scope) {
        // Searches the whole scope shared with this node, not just its descendants. The map holds
        // plain pointers; ~Node removes the entry under its x_name if that entry still points to
        // it.
        auto found = scope->names.find(std::string(name));
        if (found != scope->names.end()) {
            return DependencyObject(found->second->life());
        }
    }
    return std::unexpected(detail::error_with(
        name_not_found_code, "No element named \"" + std::string(name) + "\" was found."));
}

}  // namespace quorvel::platform

#pragma once

// Menus: a MenuBar of MenuBarItems, context menus (MenuFlyout), their items and separators, and
// keyboard accelerators, which work anywhere in the window that shows the menu bar.

#include <functional>
#include <string>

#include "platform/element_vector.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

class MenuFlyoutItem : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "MenuFlyoutItem";
    static bool accepts(ElementKind kind) { return kind == ElementKind::MenuFlyoutItem; }

    [[nodiscard]] Result<std::string> Text() const;
    // The icon glyph as UTF-8, empty when the item has no icon.
    [[nodiscard]] Result<std::string> IconGlyph() const;
    // The accelerator as "Ctrl+T" / "F1", empty when it has none.
    [[nodiscard]] Result<std::string> AcceleratorText() const;
    // Raised when the item is chosen or its keyboard accelerator is pressed.
    [[nodiscard]] Status Click(std::function<void(const UIElement& sender)> handler) const;
    // Whether the item shows its check mark (false for an item that is not a check item).
    [[nodiscard]] Result<bool> IsChecked() const;
    // Makes the item a check item, which screen readers announce as checked or not, showing
    // the mark when `value`; choosing it flips the mark before Click is raised.
    [[nodiscard]] Status IsChecked(bool value) const;
};

class MenuFlyoutSeparator : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "MenuFlyoutSeparator";
    static bool accepts(ElementKind kind) { return kind == ElementKind::MenuFlyoutSeparator; }
};

// Items are MenuFlyoutItem or MenuFlyoutSeparator handles (as UIElement).
class MenuBarItem : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "MenuBarItem";
    static bool accepts(ElementKind kind) { return kind == ElementKind::MenuBarItem; }

    [[nodiscard]] Result<std::string> Title() const;
    [[nodiscard]] ElementVector<UIElement> Items() const {
        return {*this, detail::VectorId::MenuItems};
    }
};

class MenuBar : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "MenuBar";
    static bool accepts(ElementKind kind) { return kind == ElementKind::MenuBar; }

    [[nodiscard]] ElementVector<MenuBarItem> Items() const {
        return {*this, detail::VectorId::MenuBarItems};
    }
};

// A context menu (not a UIElement). Shown by its owner (TabViewItem.ContextFlyout).
class MenuFlyout : public DependencyObject {
  public:
    using DependencyObject::DependencyObject;
    static constexpr std::string_view type_name = "MenuFlyout";
    static bool accepts(ElementKind kind) { return kind == ElementKind::MenuFlyout; }

    [[nodiscard]] ElementVector<UIElement> Items() const {
        return {*this, detail::VectorId::MenuItems};
    }
    // Raised just before the menu shows; changes to the items (IsEnabled) show at once.
    [[nodiscard]] Status Opening(std::function<void(const MenuFlyout& sender)> handler) const;
};

class KeyboardAccelerator : public DependencyObject {
  public:
    using DependencyObject::DependencyObject;
    static constexpr std::string_view type_name = "KeyboardAccelerator";
    static bool accepts(ElementKind kind) { return kind == ElementKind::KeyboardAccelerator; }
};

}  // namespace quorvel::platform

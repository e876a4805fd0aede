#pragma once

// Buttons and toggles. Content placed inside a Button lets the mouse through to the button.

#include <functional>
#include <string>

#include "platform/ui_element.h"

namespace quorvel::platform {

class Button : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "Button";
    static bool accepts(ElementKind kind) { return kind == ElementKind::Button; }

    // The element inside the button, or an empty handle for a text-only button.
    [[nodiscard]] Result<UIElement> Content() const;
    // Raised by a mouse click, Space/Enter while focused, or a dialog's default-button Enter.
    [[nodiscard]] Status Click(std::function<void(const UIElement& sender)> handler) const;
};

// A button that looks like a link; Content is its text.
class HyperlinkButton : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "HyperlinkButton";
    static bool accepts(ElementKind kind) { return kind == ElementKind::HyperlinkButton; }

    [[nodiscard]] Result<std::string> Content() const;
    [[nodiscard]] Status Click(std::function<void(const UIElement& sender)> handler) const;
};

class CheckBox : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "CheckBox";
    static bool accepts(ElementKind kind) { return kind == ElementKind::CheckBox; }

    [[nodiscard]] Result<bool> IsChecked() const;
    [[nodiscard]] Status IsChecked(bool value) const;

    // Raised after every change of IsChecked: a click, Space, or the setter.
    [[nodiscard]] Status CheckedChanged(std::function<void(const CheckBox& sender)> handler) const;
};

// The RadioButtons of one panel form one group: checking one unchecks the others.
class RadioButton : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "RadioButton";
    static bool accepts(ElementKind kind) { return kind == ElementKind::RadioButton; }

    [[nodiscard]] Result<std::string> Content() const;
    [[nodiscard]] Result<bool> IsChecked() const;
    // Unchecking is allowed (the group may then have none checked).
    [[nodiscard]] Status IsChecked(bool value) const;
};

}  // namespace quorvel::platform

#pragma once

// UIElement: the common base of everything that is shown (panels, controls, menu items,
// dialogs, tab items).

#include <functional>
#include <optional>
#include <string>

#include "platform/events.h"
#include "platform/object.h"

namespace quorvel::platform {

enum class Visibility : std::uint8_t { Visible, Collapsed };
enum class HorizontalAlignment : std::uint8_t { Left, Center, Right, Stretch };
enum class VerticalAlignment : std::uint8_t { Top, Center, Bottom, Stretch };
enum class FocusState : std::uint8_t { Unfocused, Pointer, Keyboard, Programmatic };

class XamlRoot;

class UIElement : public DependencyObject {
  public:
    using DependencyObject::DependencyObject;
    static constexpr std::string_view type_name = "UIElement";
    // Everything but MenuFlyout, KeyboardAccelerator and Window.
    static bool accepts(ElementKind kind);

    // Collapsed elements take no space.
    [[nodiscard]] Result<platform::Visibility> Visibility() const;
    [[nodiscard]] Status Visibility(platform::Visibility value) const;
    // Disabled elements (and everything inside them) take no input.
    [[nodiscard]] Result<bool> IsEnabled() const;
    [[nodiscard]] Status IsEnabled(bool value) const;
    // The window the element is shown in; an error when it is not inside a window.
    [[nodiscard]] Result<platform::XamlRoot> XamlRoot() const;
    // Gives keyboard focus to the element (its editor for text boxes); false when it cannot
    // take focus.
    [[nodiscard]] Result<bool> Focus(FocusState state) const;
    // ToolTipService.ToolTip as given in markup (empty when none).
    [[nodiscard]] Result<std::string> ToolTip() const;
    // Replaces the tool tip, as ToolTipService.ToolTip does in markup.
    [[nodiscard]] Status ToolTip(std::string_view value) const;
    // AutomationProperties.Name: the accessible name (empty when none).
    [[nodiscard]] Result<std::string> AutomationName() const;
    // Renames the element for screen readers, as AutomationProperties.Name does in markup.
    [[nodiscard]] Status AutomationName(std::string_view value) const;
    // Runs `invoked` when the keys are pressed while keyboard focus is in the element or in
    // anything inside it; the focused control does not get them then. Added, never removed
    // (element_accelerators.cpp).
    [[nodiscard]] Status AddKeyboardAccelerator(VirtualKeyModifiers modifiers, VirtualKey key,
                                                std::function<void()> invoked) const;
    // Turns the keyboard accelerators added to this element off or on again (they start on);
    // while off, their keys reach the focused control (Escape then closes a suggestion list).
    [[nodiscard]] Status KeyboardAcceleratorsEnabled(bool enabled) const;
};

}  // namespace quorvel::platform

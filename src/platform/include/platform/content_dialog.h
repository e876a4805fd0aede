#pragma once

// ContentDialog: a dialog parsed from markup, shown window-modal over the window of its
// XamlRoot without blocking the caller. Enter presses the default button, Escape and the close
// button close it. After it closes the dialog object is destroyed (its handles turn dead).

#include <functional>
#include <string>

#include "platform/events.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

class ContentDialog : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "ContentDialog";
    static bool accepts(ElementKind kind) { return kind == ElementKind::ContentDialog; }

    // The window to open over; required before ShowAsync.
    [[nodiscard]] Status XamlRoot(const platform::XamlRoot& root) const;
    [[nodiscard]] Result<platform::XamlRoot> XamlRoot() const;
    [[nodiscard]] Result<std::string> Title() const;
    [[nodiscard]] Result<std::string> PrimaryButtonText() const;
    [[nodiscard]] Result<std::string> CloseButtonText() const;
    [[nodiscard]] Result<UIElement> Content() const;
    // Opens the dialog and returns at once (Opened is raised before it returns). Fails without
    // a XamlRoot or when that window is gone (invalid_argument_code), and while that window
    // shows a dialog already, this one or another (dialog_open_code).
    [[nodiscard]] Status ShowAsync() const;
    // Closes the dialog without running any button action.
    [[nodiscard]] Status Hide() const;
    // True between ShowAsync and closing.
    [[nodiscard]] Result<bool> IsOpen() const;

    [[nodiscard]] Status Opened(std::function<void(const ContentDialog& sender)> handler) const;
    // The dialog closes after the handlers unless one sets `cancel`.
    [[nodiscard]] Status PrimaryButtonClick(
        std::function<void(const ContentDialog& sender, ContentDialogButtonClickEventArgs& args)>
            handler) const;
    // After the dialog has closed, by any button, Escape or Hide.
    [[nodiscard]] Status Closed(std::function<void(const ContentDialog& sender)> handler) const;
};

}  // namespace quorvel::platform

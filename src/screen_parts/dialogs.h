#pragma once

// The program's content dialogs: the prompt and confirmation dialogs of one template (a primary
// button, "Cancel" and an error line) and the About dialog. A dialog is shown and forgotten:
// showing never waits for it, and what it does happens in its own handlers.

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "common/error.h"
#include "platform/platform.h"

namespace quorvel {

// What a dialog's primary button does: success lets the dialog close; a failure text keeps it
// open with the text shown in its error line, so the user can correct the input or cancel.
using DialogOutcome = std::expected<void, std::string>;
using DialogAction = std::function<DialogOutcome()>;

// The body of a dialog of the shared template: its fixed markup and the text set, after
// parsing, into its named element (data never goes into the markup).
struct DialogBody {
    std::string_view markup;
    std::string_view text_element;
    std::string text;
};

// A primary button action that reads the open dialog (its input, say).
using DialogInputAction = std::function<DialogOutcome(const platform::ContentDialog& dialog)>;

// Shows a dialog of the shared template over the anchor's window: title and primary button
// text are escaped, the body's text set after parsing, `action` run by the primary button.
// When it opens, the text of an element "Input" is selected and focused. Fails when the markup
// cannot be loaded or wired, the anchor is in no window, or it cannot be shown; nothing is
// shown then.
[[nodiscard]] Status show_dialog(const platform::UIElement& anchor, std::string_view title,
                                 std::string_view primary_text, const DialogBody& body,
                                 DialogInputAction action);

// A confirmation over the anchor's window: the message under the title, the primary button
// running `action`, and "Cancel". Fails as show_dialog does.
[[nodiscard]] Status show_confirmation_dialog(const platform::UIElement& anchor,
                                              std::string_view title, std::string_view message,
                                              std::string_view primary_text, DialogAction action);

// The About dialog over the anchor's window, its Website link showing `web_address`; a click on
// the link runs `open_website` and leaves the dialog open. Fails as show_dialog does.
[[nodiscard]] Status show_about_dialog(const platform::UIElement& anchor,
                                       std::string_view web_address,
                                       std::function<void()> open_website);

}  // namespace quorvel

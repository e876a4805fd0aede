#include "screen_parts/dialogs.h"

#include <utility>

#include "screen_parts/dialog_markup.h"
#include "screen_parts/markup_loader.h"

namespace quorvel {

namespace {

Status attach_to_window_of(const platform::ContentDialog& dialog,
                           const platform::UIElement& anchor) {
    auto root = anchor.XamlRoot();
    if (!root) {
        return std::unexpected(root.error());
    }
    return dialog.XamlRoot(*root);
}

// The whole proposed text is selected, so typing replaces it. A dialog without an input, or
// one that cannot take focus, opens as it is: nothing here is worth a report.
void select_input(const platform::ContentDialog& dialog) {
    auto input = dialog.FindNameAs<platform::TextBox>("Input");
    if (!input) {
        return;
    }
    if (input->SelectAll()) {
        static_cast<void>(input->Focus(platform::FocusState::Programmatic));
    }
}

void run_primary_action(const platform::ContentDialog& dialog,
                        platform::ContentDialogButtonClickEventArgs& args,
                        const DialogInputAction& action) {
    DialogOutcome outcome = action(dialog);
    if (outcome) {
        return;
    }
    args.cancel = true;
    auto error_line = dialog.FindNameAs<platform::TextBlock>("DialogError");
    if (!error_line) {
        return;
    }
    static_cast<void>(error_line->Text(outcome.error()));
    static_cast<void>(error_line->Visibility(platform::Visibility::Visible));
}

Status set_body_text(const platform::ContentDialog& dialog, const DialogBody& body) {
    auto element = dialog.FindName(body.text_element);
    if (!element) {
        return std::unexpected(element.error());
    }
    if (auto box = element->As<platform::TextBox>()) {
        return box->Text(body.text);
    }
    auto block = element->As<platform::TextBlock>();
    if (!block) {
        return std::unexpected(block.error());
    }
    return block->Text(body.text);
}

// The dialog stays open whatever the link does.
Status wire_website_link(const platform::ContentDialog& dialog,
                         std::function<void()> open_website) {
    auto link = dialog.FindNameAs<platform::HyperlinkButton>("Website");
    if (!link) {
        return std::unexpected(link.error());
    }
    return link->Click(
        [open_website = std::move(open_website)](const platform::UIElement&) { open_website(); });
}

}  // namespace

Status show_dialog(const platform::UIElement& anchor, std::string_view title,
                   std::string_view primary_text, const DialogBody& body,
                   DialogInputAction action) {
    auto dialog =
        load_markup<platform::ContentDialog>(dialog_markup(title, primary_text, body.markup));
    if (!dialog) {
        return std::unexpected(dialog.error());
    }
    Status step = attach_to_window_of(*dialog, anchor);
    if (step) {
        step = dialog->Opened(select_input);
    }
    if (step) {
        step = dialog->PrimaryButtonClick(
            [action = std::move(action)](const platform::ContentDialog& sender,
                                         platform::ContentDialogButtonClickEventArgs& args) {
                run_primary_action(sender, args, action);
            });
    }
    if (step) {
        step = set_body_text(*dialog, body);
    }
    if (step) {
        step = dialog->ShowAsync();
    }
    return step;
}

Status show_confirmation_dialog(const platform::UIElement& anchor, std::string_view title,
                                std::string_view message, std::string_view primary_text,
                                DialogAction action) {
    return show_dialog(
        anchor, title, primary_text, DialogBody{confirmation_body, "Message", std::string(message)},
        [action = std::move(action)](const platform::ContentDialog&) { return action(); });
}

Status show_about_dialog(const platform::UIElement& anchor, std::string_view web_address,
                         std::function<void()> open_website) {
    auto dialog = load_markup<platform::ContentDialog>(about_dialog_markup(web_address));
    if (!dialog) {
        return std::unexpected(dialog.error());
    }
    Status step = attach_to_window_of(*dialog, anchor);
    if (step) {
        step = wire_website_link(*dialog, std::move(open_website));
    }
    if (step) {
        step = dialog->ShowAsync();
    }
    return step;
}

}  // namespace quorvel

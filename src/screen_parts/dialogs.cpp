#include "ui/dialogs.h"

#include <utility>

#include "ui/dialog_markup.h"
#include "ui/error_lines.h"
#include "ui/markup_loader.h"
#include "ui/tab_commands.h"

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

// The link opens the maker's page and the dialog stays open either way; a failure to open it
// has no place in the dialog and goes to stderr.
Status wire_website_link(const platform::ContentDialog& dialog) {
    auto link = dialog.FindNameAs<platform::HyperlinkButton>("Website");
    if (!link) {
        return std::unexpected(link.error());
    }
    return link->Click([](const platform::UIElement&) {
        const LateFailure report = [](const Error& failure) { write_error_line("", failure); };
        if (Status opened = open_maker_page(report); !opened) {
            report(opened.error());
        }
    });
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

Status show_about_dialog(const platform::UIElement& anchor) {
    auto dialog = load_markup<platform::ContentDialog>(about_dialog_markup(maker_page_address));
    if (!dialog) {
        return std::unexpected(dialog.error());
    }
    Status step = attach_to_window_of(*dialog, anchor);
    if (step) {
        step = wire_website_link(*dialog);
    }
    if (step) {
        step = dialog->ShowAsync();
    }
    return step;
}

}  // namespace quorvel

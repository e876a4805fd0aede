/*
 * Turns the command number of a window menu item into a call to the part of the program that does
 * the work, and hands back that call's Status. Commands on a tab look up the current tab at the
 * time they run and pass on its id or its tab item. Opening the web page can also fail after the
 * command has returned; such a failure cannot be in the Status and goes to stderr through a
 * callback.
 */
#include "ui/menu_commands.h"

#include <optional>

#include "screen_parts/dialogs.h"
#include "screen_parts/error_lines.h"
#include "ui/closed_tabs.h"
#include "ui/cookie_commands.h"
#include "ui/cookies_window.h"
#include "ui/curl_commands.h"
#include "ui/environment_picker.h"
#include "ui/environments_window.h"
#include "ui/main_window.h"
#include "ui/menu_tables.h"
#include "ui/request_tab_page.h"
#include "ui/send_command.h"
#include "ui/tab_commands.h"
#include "ui/tab_loading.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

// Having no current tab counts as success, so the shortcut does nothing on an empty window.
Status close_current_tab() {
    const SharedTab tab = current_tab();
    if (!tab) {
        return {};
    }
    return close_tab_item(tab->tab_item);
}

// The About dialog's link: a failure to open the page has no place in the dialog, which stays
// open either way, and goes to stderr.
void open_maker_page_from_about() {
    const LateFailure report = [](const Error& failure) { write_error_line("", failure); };
    // A failure known at once comes back as a Status and a later one through the callback; the
    // same `report` serves both, so either ends up on stderr.
    if (Status opened = open_maker_page(report); !opened) {
        report(opened.error());
    }
}

}  // namespace

Status run_menu_command(std::uint8_t command) {
    // The cast is defined for every uint8_t, as the enum has that underlying type. A number
    // without an enumerator, such as 6 or the separator's 255, matches no case and reaches the
    // final return.
    switch (static_cast<MenuCommand>(command)) {
        case MenuCommand::NewRequest: {
            auto opened = open_request_tab(std::nullopt);
            if (!opened) {
                // Only the error is passed on; what a successful open returns is not needed here.
                return std::unexpected(opened.error());
            }
            return {};
        }
        case MenuCommand::DuplicateRequest:
            if (const SharedTab tab = current_tab()) {
                return duplicate_tab(tab->tab_id);
            }
            return {};
        case MenuCommand::CloseRequest:
            return close_current_tab();
        case MenuCommand::CloseOthers:
        case MenuCommand::CloseLeft:
        case MenuCommand::CloseRight:
            if (const SharedTab tab = current_tab()) {
                // The command number itself becomes the scope, so CloseOthers, CloseLeft and
                // CloseRight (0, 1 and 2) must keep the same numbers as the matching CloseScope
                // values.
                return close_tabs(tab->tab_id, static_cast<CloseScope>(command));
            }
            return {};
        case MenuCommand::Exit: {
            const platform::Window window = main_window().window;
            return window.Close();
        }
        case MenuCommand::Help:
            // An opener that fails after the command has returned reports as the item would.
            return open_maker_page(
                [](const Error& failure) { write_error_line("menu action failed: ", failure); });
        case MenuCommand::CancelRequest:
            if (const SharedTab tab = current_tab()) {
                cancel_send(tab->tab_id);
            }
            return {};
        case MenuCommand::ReopenClosedRequest:
            return reopen_closed_tab();
        case MenuCommand::ImportCurlCommand:
            return show_curl_import_dialog();
        case MenuCommand::CopyAsCurlCommand:
        case MenuCommand::CopyAsCurlCommandWithSecrets:
            if (const SharedTab tab = current_tab()) {
                // Both copy commands share this call and differ only in how secrets are put: 13
                // asks for shell variables, 14 for the values written out.
                return copy_tab_as_curl(
                    tab->tab_id, static_cast<MenuCommand>(command) == MenuCommand::CopyAsCurlCommand
                                     ? SecretsInCommand::AsShellVariables
                                     : SecretsInCommand::Written);
            }
            return {};
        case MenuCommand::ManageEnvironments:
            return open_environments_window();
        case MenuCommand::ChooseEnvironment:
            return focus_environment_picker();
        case MenuCommand::KeepCookies:
            return flip_keep_cookies();
        case MenuCommand::ShowCookies:
            return open_cookies_window();
        case MenuCommand::About: {
            // The tab view is the element the dialog is shown from, and the link's handler is
            // passed along as a function that returns nothing.
            const platform::UIElement anchor = main_window().tab_view;
            return show_about_dialog(anchor, maker_page_address, open_maker_page_from_about);
        }
    }
    return {};
}

}  // namespace quorvel

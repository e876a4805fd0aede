/*
 * Turns curl commands into request tabs, and a tab's request back into a curl command. A paste
 * into the URL box and the import dialog both parse their whole text first, then share one fill
 * path, which leaves on the tab what Ctrl+Z needs to go back. Copying reads the tab, resolves its
 * variables against the environments of that moment and sets the clipboard. The event handlers
 * carry a tab's id and look the tab up when they run. A pasted command that does not parse and a
 * refused copy become a note on the tab, while failures of the controls travel back as a Status.
 */
#include "ui/curl_commands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "curl_command/curl_import.h"
#include "platform/clipboard.h"
#include "screen_parts/dialogs.h"
#include "screen_parts/error_lines.h"
#include "ui/environment_state.h"
#include "ui/main_window.h"
#include "ui/request_tab_page.h"
#include "ui/send_command.h"
#include "ui/tab_loading.h"
#include "ui/tab_operation.h"
#include "ui/tab_registry.h"
#include "variables/request_resolution.h"
#include "variables/variable_scope.h"

namespace quorvel {

namespace {

// Body of the import dialog: a box for a command of many lines.
constexpr std::string_view import_dialog_body =
    R"markup(<TextBox x:Name="Input" Header="curl command" AcceptsReturn="True" TextWrapping="Wrap"
         MinWidth="560" Height="240" IsSpellCheckEnabled="False"
         AutomationProperties.Name="curl command"
         PlaceholderText="curl https://example.com/api -H 'Accept: application/json'"/>)markup";

// An empty text hides the line, which is how an undo and a successful copy clear an earlier note.
Status show_note(const RequestTab& tab, std::string_view text) {
    Status shown = tab.import_note.Text(text);
    if (shown) {
        shown = tab.import_note.Visibility(text.empty() ? platform::Visibility::Collapsed
                                                        : platform::Visibility::Visible);
    }
    return shown;
}

// Fills one tab from one command's request and shows what was left out.
Status fill_one(const RequestTab& tab, const ImportedRequest& imported) {
    Status filled = fill_tab(tab, imported.request);
    if (filled) {
        filled = show_note(tab, import_note_line(imported));
    }
    return filled;
}

// The first request into the tab, kept as it was for Ctrl+Z; each further one into a new tab
// beside the previous, the tab staying selected.
Status fill_from_requests(RequestTab& tab, const std::vector<ImportedRequest>& requests) {
    // Read before anything is filled, as fill_tab overwrites the controls. A tab that cannot be
    // read is left as it is.
    auto before = read_tab_request(tab);
    if (!before) {
        return std::unexpected(before.error());
    }
    // front() needs at least one request; both callers pass the list of an import that succeeded.
    if (Status filled = fill_one(tab, requests.front()); !filled) {
        return filled;
    }
    // Read back from the box instead of taken from the import, since undo_paste compares it with
    // the box's text and a URL changed on its way in would not match.
    auto url = tab.url_box.Text();
    if (!url) {
        return std::unexpected(url.error());
    }
    // Kept before further tabs are opened, so that Ctrl+Z works on this tab even when opening one
    // of them fails.
    tab.before_paste = std::move(*before);
    tab.url_after_paste = std::move(*url);
    platform::TabViewItem anchor = tab.tab_item;
    for (std::size_t i = 1; i < requests.size(); ++i) {
        auto opened = open_request_tab(anchor);
        if (!opened) {
            return std::unexpected(opened.error());
        }
        if (Status filled = fill_one(**opened, requests[i]); !filled) {
            return filled;
        }
        // With three requests, the second tab goes beside the first and the third beside the
        // second; a fixed anchor would put both next to the first.
        anchor = (*opened)->tab_item;
    }
    if (requests.size() > 1) {
        return main_window().tab_view.SelectedItem(tab.tab_item);
    }
    return {};
}

Status fill_from_text(RequestTab& tab, std::string_view text) {
    auto requests = import_curl_commands(text);
    if (!requests) {
        // Text that does not parse is an answer for the user, not a failure: the tab's fields stay
        // as they were, and the Status tells only whether the note could be shown.
        return show_note(tab, requests.error().message);
    }
    return fill_from_requests(tab, *requests);
}

// Ctrl+Z with the URL as the paste left it: the tab as it was before the paste.
Status undo_paste(RequestTab& tab, platform::KeyRoutedEventArgs& args) {
    // With nothing kept, `handled` stays false and the key goes on to the box's own undo.
    if (!tab.before_paste) {
        return {};
    }
    auto url = tab.url_box.Text();
    if (!url) {
        return std::unexpected(url.error());
    }
    if (*url != tab.url_after_paste) {
        // Edited since: the box's own undo takes over.
        tab.before_paste.reset();
        return {};
    }
    // Set before the restore, so that the box does not undo on top of it even if the restore
    // fails.
    args.handled = true;
    const HistoryEntry before = std::move(*tab.before_paste);
    // Emptied before the restore, so that one paste is undone once and the next Ctrl+Z is the
    // box's own. Tabs opened for further requests stay open.
    tab.before_paste.reset();
    Status restored = fill_tab(tab, before);
    if (restored) {
        restored = show_note(tab, "");
    }
    return restored;
}

DialogOutcome import_from_dialog(const platform::ContentDialog& dialog) {
    auto input = dialog.FindNameAs<platform::TextBox>("Input");
    if (!input) {
        return std::unexpected(input.error().message);
    }
    auto text = input->Text();
    if (!text) {
        return std::unexpected(text.error().message);
    }
    // Parsed before a tab is looked for, so that a bad command does not open an empty one.
    auto requests = import_curl_commands(*text);
    if (!requests) {
        return std::unexpected(requests.error().message);
    }
    SharedTab tab = current_tab();
    if (!tab) {
        auto opened = open_request_tab(std::nullopt);
        if (!opened) {
            return std::unexpected(opened.error().message);
        }
        tab = *opened;
    }
    if (Status filled = fill_from_requests(*tab, *requests); !filled) {
        return std::unexpected(filled.error().message);
    }
    return {};
}

}  // namespace

namespace {

// Stands for every secret variable's value in a trial resolution, to find out whether the
// command would hold one.
constexpr std::string_view secret_stand_in = "\x1fQuorvelSecretVariable\x1f";

// Works on a copy taken by value, so the environments that Send uses keep their real secrets. The
// globals and every environment are covered, not just the active one, and the other variables keep
// their values.
Environments with_secrets_stood_in(Environments environments) {
    const auto stand_in = [](std::vector<Variable>& variables) {
        for (Variable& variable : variables) {
            if (variable.secret) {
                variable.value = secret_stand_in;
            }
        }
    };
    stand_in(environments.globals);
    for (Environment& environment : environments.environments) {
        stand_in(environment.variables);
    }
    return environments;
}

// Looks through the fields named here. A new text field that can hold variables must be added, or
// a secret in it would go unnoticed. `text` must not be empty, since an empty text is found in any
// field.
bool holds_text(const HistoryEntry& request, std::string_view text) {
    const auto in = [text](std::string_view field) {
        return field.find(text) != std::string_view::npos;
    };
    const auto in_rows = [&in](const std::vector<KeyValue>& rows) {
        return std::ranges::any_of(
            rows, [&in](const KeyValue& row) { return in(row.key) || in(row.value); });
    };
    const Auth& auth = request.auth;
    return in(request.url) || in(request.body) || in_rows(request.params) ||
           in_rows(request.headers) || in_rows(request.cookies) || in(auth.username) ||
           in(auth.password) || in(auth.token) || in(auth.key) || in(auth.value) ||
           std::ranges::any_of(request.parts, [&in](const FormPart& part) {
               return in(part.name) || in(part.value);
           });
}

}  // namespace

RequestResolver copy_resolver(SecretsInCommand secrets) {
    return [secrets](const HistoryEntry& request) -> Result<HistoryEntry> {
        // Read when the resolver runs, not when it is made, so it uses the environments as they
        // are at the copy.
        const Environments& environments = environment_state().environments;
        const VariableScope scope(environments);
        auto resolved = resolve_request(request, scope);
        if (!resolved) {
            return std::unexpected(
                make_error(resolve_problem_text(resolved.error(), scope.environment_name())));
        }
        if (secrets == SecretsInCommand::AsShellVariables) {
            // A marker is searched for instead of the secret's own value, because a short value
            // proves nothing: a secret "80" would also be found in a URL with port 8080.
            const VariableScope trial_scope(with_secrets_stood_in(environments));
            auto trial = resolve_request(request, trial_scope);
            if (trial && holds_text(*trial, secret_stand_in)) {
                return std::unexpected(
                    make_error("The request uses a secret variable; \"Copy as curl command with "
                               "secrets\" writes it into the command."));
            }
        }
        return std::move(*resolved);
    };
}

Status wire_curl_paste(RequestTab& tab, const platform::Grid& page) {
    auto note = page.FindNameAs<platform::TextBlock>("ImportNote");
    if (!note) {
        return std::unexpected(note.error());
    }
    tab.import_note = *note;
    // The handlers outlive this call and the tab may close before they run, so they hold its id,
    // not a reference to it.
    const std::uint64_t id = tab.tab_id;
    Status wired =
        tab.url_box.Paste([id](const platform::TextBox&, platform::TextPasteEventArgs& args) {
            if (looks_like_curl_command(args.text)) {
                // Keeps the box from inserting the command's text as well.
                args.handled = true;
                fill_tab_from_curl(id, args.text);
            }
        });
    if (wired) {
        wired =
            tab.url_box.KeyDown([id](const platform::TextBox&, platform::KeyRoutedEventArgs& args) {
                if (args.key == platform::VirtualKey::Z && args.control && !args.shift) {
                    // `args` is captured by reference and undo_paste sets `handled` on it, so the
                    // call has to happen while the key event is still being raised.
                    for_tab(id, [&args](RequestTab& t) { return undo_paste(t, args); });
                }
            });
    }
    return wired;
}

Status wire_curl_menu_items(std::uint64_t tab_id, const platform::MenuFlyout& menu,
                            std::uint32_t first_index) {
    for (const auto& [offset, secrets] : {std::pair{0U, SecretsInCommand::AsShellVariables},
                                          std::pair{1U, SecretsInCommand::Written}}) {
        // With first_index 3, item 3 copies without secrets and item 4 writes them into the
        // command.
        auto item = menu.Items().GetAt(first_index + offset);
        if (!item) {
            return std::unexpected(item.error());
        }
        auto menu_item = item->As<platform::MenuFlyoutItem>();
        if (!menu_item) {
            return std::unexpected(menu_item.error());
        }
        Status wired = menu_item->Click([tab_id, secrets](const platform::UIElement&) {
            if (Status copied = copy_tab_as_curl(tab_id, secrets); !copied) {
                write_tab_error(tab_id, copied.error());
            }
        });
        if (!wired) {
            return wired;
        }
    }
    return {};
}

void fill_tab_from_curl(std::uint64_t tab_id, std::string_view text) {
    for_tab(tab_id, [text](RequestTab& tab) { return fill_from_text(tab, text); });
}

Status copy_tab_as_curl(std::uint64_t tab_id, SecretsInCommand secrets) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return {};
    }
    auto request = read_tab_request(*tab);
    if (!request) {
        return std::unexpected(request.error());
    }
    auto command = copy_as_curl_command(*request, copy_resolver(secrets), secrets);
    if (!command) {
        // A refusal, such as the one for a secret variable, ends here as a note; the clipboard
        // keeps what it had.
        return show_note(*tab, command.error().message);
    }
    if (Status copied = platform::set_clipboard_text(*command); !copied) {
        return copied;
    }
    // Clears whatever the line said before, be it an earlier refusal or what an import left out.
    return show_note(*tab, "");
}

Status show_curl_import_dialog() {
    const platform::UIElement anchor = main_window().tab_view;
    return show_dialog(anchor, "Import curl command", "Import",
                       DialogBody{import_dialog_body, "Input", ""}, import_from_dialog);
}

}  // namespace quorvel

/*
 * Turns a tab's controls into a request, sends it on a worker thread and brings the outcome back
 * to the tab. The path is read_tab_request, assemble, the busy look, then start_send_worker with a
 * completion that formats and logs on the worker and returns a closure for the UI thread. The
 * tab's current_send ties the two sides together: zero means idle, and a delivery whose number no
 * longer matches is dropped. Cancelling therefore only signals the shared SendCancel and clears
 * the number, without waiting for the worker.
 */
#include "ui/send_command.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/unicode_text.h"
#include "history_window/history_window.h"
#include "request/method_check.h"
#include "request/request_assembly.h"
#include "request/send_worker.h"
#include "request/streamed_assembly.h"
#include "request/transfer_settings.h"
#include "screen_parts/error_lines.h"
#include "storage/history_log.h"
#include "ui/body_upload_page.h"
#include "ui/cookie_keeper.h"
#include "ui/environment_state.h"
#include "ui/form_part_rows.h"
#include "ui/form_rows_page.h"
#include "ui/key_value_rows.h"
#include "ui/request_tab_page.h"
#include "ui/response_view.h"
#include "ui/send_button.h"
#include "ui/session_keeper.h"
#include "ui/settings_page.h"
#include "ui/tab_registry.h"
#include "ui/untouched_tab.h"
#include "variables/request_resolution.h"

namespace quorvel {

namespace {

// On the worker thread. A failure is written to stderr and changes nothing else: the outcome is
// still shown. The entry saved, for an open history window to list.
std::unique_ptr<AppendedHistoryEntry> append_to_history(const HistoryEntry& entry) {
    Result<HistoryLinePlace> saved = append_placed_history_entry(entry);
    if (!saved) {
        const std::string line = "failed to save history: " + saved.error().message + "\n";
        std::fputs(line.c_str(), stderr);
        return nullptr;
    }
    return std::make_unique<AppendedHistoryEntry>(AppendedHistoryEntry{entry, *saved});
}

// The completion of a send from the tab, on the worker thread: makes the display texts there
// (formatting a large body takes far longer than a frame), so that the delivery on the UI thread
// only puts them into the controls; records in the timing how long that took; and appends the
// entry to the history log before the tab shows the outcome. `shown_url` is the URL as sent,
// secrets masked.
SendCompletion log_then_format(std::uint64_t tab_id, std::uint64_t send_number,
                               std::string shown_url) {
    return [tab_id, send_number, shown_url = std::move(shown_url)](
               HistoryEntry& entry, SendOutcome outcome) -> UiDelivery {
        const auto formatting = std::chrono::steady_clock::now();
        auto shown = std::make_unique<ShownOutcome>(
            shown_outcome(std::move(outcome), shown_url, entry.settings));
        // Stored before the entry is appended, so that the log line holds it, and copied into the
        // display outcome, which was built before the duration was known. An entry without timing
        // gets none.
        if (entry.timing) {
            entry.timing->present_us =
                static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                               std::chrono::steady_clock::now() - formatting)
                                               .count());
            if (shown->has_value()) {
                (*shown)->timing.present_us = entry.timing->present_us;
            }
        }
        auto saved = append_to_history(entry);
        return [tab_id, send_number, shown = std::move(shown), saved = std::move(saved)] {
            // Listed whether or not the tab is still there to show the outcome.
            if (saved) {
                // The closure is not mutable, but a const unique_ptr still gives a changeable
                // object, so this empties the saved entry. A delivery must therefore run at most
                // once.
                show_appended_entry(std::move(*saved));
            }
            deliver_outcome(tab_id, send_number, *shown);
        };
    };
}

std::int64_t unix_seconds_now() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
    // A clock set before 1970 gives a negative count, which becomes 0.
    return seconds < 0 ? 0 : static_cast<std::int64_t>(seconds);
}

struct TabRows {
    std::vector<KeyValue> params;
    std::vector<KeyValue> headers;
    std::vector<KeyValue> cookies;
};

Result<TabRows> read_rows(const RequestTab& tab) {
    TabRows rows;
    // Each list is paired with its destination so that one loop reads all three; the first failure
    // drops the rows read so far.
    for (auto [list, out] :
         {std::pair{&tab.params_list, &rows.params}, std::pair{&tab.headers_list, &rows.headers},
          std::pair{&tab.cookies_list, &rows.cookies}}) {
        auto read = read_key_value_rows(*list);
        if (!read) {
            return std::unexpected(read.error());
        }
        *out = std::move(*read);
    }
    return rows;
}

// The request as sent: the typed entry with its references resolved by the environments of
// this moment, checked and assembled; or the text the refusal shows (which names unknown
// variables but never holds a value).
struct Assembled {
    OutgoingRequest request;
    std::string shown_url;  // the URL as sent, secrets masked
};

Result<Assembled> assemble(const RequestTab& tab, const HistoryEntry& typed) {
    // One scope serves both resolutions below, so the shown URL and the sent one come from the
    // same environment.
    const VariableScope scope(environment_state().environments);
    auto resolved = resolve_request(typed, scope);
    if (!resolved) {
        return std::unexpected(
            make_error(resolve_problem_text(resolved.error(), scope.environment_name())));
    }
    // Checked after resolution, so it is the method with its references filled in that has to be
    // valid.
    auto method = validate_method(resolved->method);
    if (!method) {
        return std::unexpected(method.error());
    }
    // The index is read from the control again, because the typed entry keeps only the body type's
    // name.
    auto body_type = tab.body_type_box.SelectedIndex();
    if (!body_type) {
        return std::unexpected(body_type.error());
    }
    // Settings that cannot work refuse the send before anything goes out.
    if (auto fault = find_settings_fault(resolved->settings)) {
        return std::unexpected(make_error(std::move(*fault)));
    }
    // Resolved a second time with masking on, for the URL that is shown; the request itself is
    // built from the first result.
    auto masked = resolve_request(typed, scope, {SecretDisplay::Masked});
    Assembled assembled{
        prepare_outgoing_request(*method, resolved->url, resolved->params, resolved->headers,
                                 resolved->cookies, resolved->auth, *body_type, resolved->body),
        masked ? masked->url : resolved->url};
    assembled.request.settings = resolved->settings;
    attach_streamed_body(assembled.request, *body_type, resolved->parts, resolved->body_file);
    return assembled;
}

// Forgets the tab's current send, so that its delivery is dropped when it comes.
void end_send(RequestTab& tab) {
    tab.current_send = 0;
    tab.send_cancel.reset();
    refresh_close_commands();
}

void show_in_tab(const RequestTab& tab, const ShownOutcome& outcome) {
    if (Status shown = apply_send_outcome(tab, outcome); !shown) {
        write_tab_error(tab.tab_id, shown.error());
    }
}

void refuse(const RequestTab& tab, std::string message) {
    // A refusal is an outcome that holds only an error text, so it reaches the controls the same
    // way as a failed send.
    if (Status shown = apply_send_outcome(tab, ShownOutcome(std::unexpect, std::move(message)));
        !shown) {
        write_tab_error(tab.tab_id, shown.error());
    }
}

Status enter_busy_look(const RequestTab& tab) {
    Status step = update_tab_header(tab);
    if (step) {
        step = show_cancel_look(tab);
    }
    if (step) {
        step = tab.busy.IsActive(true);
    }
    if (step) {
        step = tab.busy.Visibility(platform::Visibility::Visible);
    }
    return step;
}

}  // namespace

Result<Auth> read_tab_auth(const RequestTab& tab) {
    auto index = tab.auth_type_box.SelectedIndex();
    if (!index) {
        return std::unexpected(index.error());
    }
    Auth auth;
    // The position is cast straight to AuthKind, so the order of the box must follow the
    // enumerators' values 0 to 3. Position 2 becomes the kind with value 2; -1 or 4 becomes None.
    auth.kind = *index >= 0 && *index <= 3 ? static_cast<AuthKind>(*index) : AuthKind::None;
    // Every credential field is read whatever kind is selected, so the result also carries text
    // typed for the other kinds.
    for (auto [box, out] : {std::pair{&tab.basic_username_box, &auth.username},
                            std::pair{&tab.bearer_token_box, &auth.token},
                            std::pair{&tab.api_key_name_box, &auth.key},
                            std::pair{&tab.api_key_value_box, &auth.value}}) {
        auto text = box->Text();
        if (!text) {
            return std::unexpected(text.error());
        }
        *out = std::move(*text);
    }
    auto password = tab.basic_password_box.Password();
    if (!password) {
        return std::unexpected(password.error());
    }
    auth.password = std::move(*password);
    auto in_query = tab.api_key_in_query.IsChecked();
    if (!in_query) {
        return std::unexpected(in_query.error());
    }
    auth.in_query = *in_query;
    return auth;
}

Result<HistoryEntry> read_tab_request(const RequestTab& tab) {
    // Comes before the controls are read, so that whatever this puts into the tab is there for the
    // reads below.
    if (Status written = write_form_rows(tab); !written) {
        return std::unexpected(written.error());
    }
    auto position = tab.body_type_box.SelectedIndex();
    if (!position) {
        return std::unexpected(position.error());
    }
    HistoryEntry entry;
    entry.timestamp = unix_seconds_now();
    auto method = tab.method_box.Text();
    if (!method) {
        return std::unexpected(method.error());
    }
    entry.method = trim_white_space(*method);
    auto url = tab.url_box.Text();
    if (!url) {
        return std::unexpected(url.error());
    }
    entry.url = trim_white_space(*url);
    auto rows = read_rows(tab);
    if (!rows) {
        return std::unexpected(rows.error());
    }
    entry.params = std::move(rows->params);
    entry.headers = std::move(rows->headers);
    entry.cookies = std::move(rows->cookies);
    auto auth = read_tab_auth(tab);
    if (!auth) {
        return std::unexpected(auth.error());
    }
    entry.auth = std::move(*auth);
    // Position -1 is raised to 0, and an index past the end of the table falls back to the first
    // name, so the entry's body type is one from the table.
    const auto index = static_cast<std::size_t>(std::max(*position, 0));
    entry.body_type = index < body_type_names.size() ? body_type_names[index] : body_type_names[0];
    auto body = tab.body_box.Text();
    if (!body) {
        return std::unexpected(body.error());
    }
    entry.body = std::move(*body);
    auto settings = read_tab_settings(tab);
    if (!settings) {
        return std::unexpected(make_error(std::move(settings.error())));
    }
    entry.settings = std::move(*settings);
    auto parts = read_part_rows(tab.parts_list);
    if (!parts) {
        return std::unexpected(parts.error());
    }
    entry.parts = std::move(*parts);
    auto body_file = read_body_file(tab);
    if (!body_file) {
        return std::unexpected(body_file.error());
    }
    entry.body_file = std::move(*body_file);
    // The size is that of this moment, and is looked up only when a file is named.
    if (!entry.body_file.empty()) {
        entry.body_file_size = file_size_now(entry.body_file);
    }
    return entry;
}

void run_send_command(std::uint64_t tab_id) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab || tab->current_send != 0) {
        return;
    }
    auto entry = read_tab_request(*tab);
    if (!entry) {
        refuse(*tab, entry.error().message);
        return;
    }
    auto assembled = assemble(*tab, *entry);
    if (!assembled) {
        refuse(*tab, assembled.error().message);
        return;
    }
    // read_tab_request leaves this unset; the entry gets its environment name only when it is
    // about to be sent.
    entry->environment = active_environment_name();
    // Done while current_send is still 0, so a return here leaves no send registered and the next
    // press goes to run_send_command again.
    if (Status busy = enter_busy_look(*tab); !busy) {
        write_tab_error(tab_id, busy.error());
        return;
    }
    auto ui_queue = platform::DispatcherQueue::GetForCurrentThread();
    if (!ui_queue) {
        write_tab_error(tab_id, ui_queue.error());
        return;
    }
    // The counter only grows here, so a late delivery cannot be taken for a newer send: if send 4
    // was cancelled and send 5 is running, a delivery numbered 4 is dropped.
    tab->current_send = ++tab->sends_started;
    tab->send_cancel = std::make_shared<SendCancel>();
    // Needs the whole entry, so it has to come before the entry is moved into the job.
    mark_tab_untouched_as(*tab, *entry);
    note_session_change();
    refresh_close_commands();
    assembled->request.cookie_jar = jar_for_send();
    SendJob job;
    job.request = std::move(assembled->request);
    // This is the entry as typed, with its variable references unresolved; the resolved values are
    // in job.request.
    job.entry = std::move(*entry);
    job.complete = log_then_format(tab_id, tab->current_send, std::move(assembled->shown_url));
    job.ui_thread = std::move(*ui_queue);
    // The tab and the job share one SendCancel, so the worker can still see the request to stop
    // after end_send has dropped the tab's pointer.
    job.cancel = tab->send_cancel;
    if (Status started = start_send_worker(std::move(job)); !started) {
        // The failure is delivered directly, on this thread. The send is already registered, so
        // deliver_outcome accepts its number and returns the tab to idle.
        deliver_outcome(tab_id, tab->current_send,
                        shown_outcome(SendOutcome(std::unexpect, started.error().message)));
    }
}

void press_send_button(std::uint64_t tab_id) {
    const SharedTab tab = find_tab(tab_id);
    // A tab that is gone takes the other branch, where run_send_command finds nothing and returns.
    if (tab && tab->current_send != 0) {
        cancel_send(tab_id);
    } else {
        run_send_command(tab_id);
    }
}

void deliver_outcome(std::uint64_t tab_id, std::uint64_t send_number, const ShownOutcome& outcome) {
    const SharedTab tab = find_tab(tab_id);
    // Zero is refused by itself because an idle tab's current_send is 0 as well and would match.
    if (!tab || send_number == 0 || tab->current_send != send_number) {
        return;
    }
    // The send ends first, so the tab already counts as idle while its outcome is put into the
    // controls.
    end_send(*tab);
    show_in_tab(*tab, outcome);
    note_cookie_change();
}

void cancel_send(std::uint64_t tab_id) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab || tab->current_send == 0) {
        return;
    }
    // Must come before end_send, which resets the pointer. No null check is needed:
    // run_send_command sets send_cancel together with a non-zero current_send, and both are
    // cleared together.
    tab->send_cancel->request();
    end_send(*tab);
    show_in_tab(*tab, ShownOutcome(std::unexpect, std::string(cancelled_error)));
}

void abandon_send(RequestTab& tab) {
    // Unlike cancel_send this also accepts an idle tab, whose pointer is empty, so
    // abandon_every_send can call it without checking.
    if (tab.send_cancel) {
        tab.send_cancel->request();
    }
    // A delivery already on its way finds 0 here and is dropped. The clearing is repeated from
    // end_send without refresh_close_commands.
    tab.current_send = 0;
    tab.send_cancel.reset();
}

void abandon_every_send() {
    for (const SharedTab& tab : tabs_in_order()) {
        abandon_send(*tab);
    }
}

}  // namespace quorvel

#include "history_window/history_window_actions.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "history_window/history_refresh.h"
#include "history_window/history_window.h"
#include "screen_parts/dialogs.h"
#include "screen_parts/error_lines.h"
#include "storage/favorites_file.h"
#include "storage/history_log.h"

namespace quorvel {

std::optional<std::variant<HistoryEntry, Favorite>> selected_entry(const HistoryWindow& state) {
    const auto selected = state.list.SelectedIndex();
    if (!selected || *selected < 0 || static_cast<std::size_t>(*selected) >= state.shown.size()) {
        return std::nullopt;
    }
    const std::size_t index = state.shown[static_cast<std::size_t>(*selected)];
    if (state.page == HistoryPage::History) {
        return state.history[index];
    }
    if (!state.favorites) {
        return std::nullopt;
    }
    return (*state.favorites)[index];
}

void load_selected_entry() {
    const HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return;
    }
    const auto selected = selected_entry(*state);
    if (!selected) {
        return;
    }
    // The entry is a copy and the host is kept apart from the state: loading runs the host's
    // handlers and activates it, and the history window may be gone by the time it returns.
    const HistoryEntry& entry = std::holds_alternative<HistoryEntry>(*selected)
                                    ? std::get<HistoryEntry>(*selected)
                                    : std::get<Favorite>(*selected).entry;
    HistoryWindowHost& host = *state->host;
    if (Status loaded = host.load_entry(entry); !loaded) {
        write_error_line("failed to load request: ", loaded.error());
        return;
    }
    close_history_window();
}

namespace {

// The entries counted when the dialog opened are the oldest `count` of the list (every entry
// shown since went in above them) and are gone; those above were kept in the log and stay, the
// start of the log the clear left. What else was kept was never shown.
void forget_cleared_entries(HistoryWindow& state, std::size_t count, const HistoryMark& cleared) {
    const std::size_t kept = state.history.size() - std::min(count, state.history.size());
    state.history.keep_first(kept);
    state.history_lines = {cleared, {}};
    state.history_index = SearchIndex();
    for (std::size_t i = 0; i < kept; ++i) {
        state.history_index.insert(i, state.history[i]);
    }
    forget_rows(state, HistoryPage::History);
}

}  // namespace

Status confirm_clear_history() {
    const HistoryWindow* state = history_window_if_any();
    // Nothing to count before the log has been read (the button is off meanwhile).
    if (state == nullptr || state->reading != 0) {
        return {};
    }
    // Entries sent from another instance after a line this window never saw are not counted:
    // they stay in the log, and in the list.
    const std::size_t count = state->history.size() - state->history_lines.uncounted.size();
    const std::string message =
        fmt::format("Delete {} {} from the history? Favorites are kept. This can't be undone.",
                    count, count == 1 ? "request" : "requests");
    // Exactly the entries counted are deleted: lines appended after the window read the log
    // (from this window or another instance) are kept.
    return show_confirmation_dialog(
        state->action_button, "Clear history", message, "Clear history",
        [seen = state->history_lines.end, count]() -> std::expected<void, std::string> {
            Result<HistoryMark> cleared = clear_history(seen);
            if (!cleared) {
                return std::unexpected("Could not clear history: " + cleared.error().message);
            }
            if (HistoryWindow* open = history_window_if_any()) {
                forget_cleared_entries(*open, count, *cleared);
            }
            if (Status refreshed = refresh_history_window(); !refreshed) {
                return std::unexpected("Could not clear history: " + refreshed.error().message);
            }
            return {};
        });
}

Status confirm_delete_favorite() {
    const HistoryWindow* state = history_window_if_any();
    if (state == nullptr || state->page != HistoryPage::Favorites) {
        return {};
    }
    auto selected = selected_entry(*state);
    if (!selected) {
        return {};
    }
    // The dialog keeps the favorite as it was listed: the file may change while it is open, and
    // only a favorite equal to this one is removed.
    Favorite favorite = std::get<Favorite>(std::move(*selected));
    const std::string message = fmt::format("Delete the favorite \"{}\"?", favorite.name);
    return show_confirmation_dialog(
        state->action_button, "Delete favorite", message, "Delete",
        [favorite = std::move(favorite)]() -> std::expected<void, std::string> {
            if (Status deleted = delete_favorite(favorite); !deleted) {
                return std::unexpected("Could not delete the favorite: " + deleted.error().message);
            }
            if (HistoryWindow* open = history_window_if_any()) {
                read_favorites_into(*open);
                if (Status refreshed = refresh_history_window(); !refreshed) {
                    write_error_line("history window: ", refreshed.error());
                }
            }
            return {};
        });
}

}  // namespace quorvel

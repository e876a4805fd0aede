/*
 * Puts an entry just appended to the log into the open window without reading the log again. The
 * ledger decides the position, then the list, the search index and the row indices all move by it,
 * before the rows are refreshed and the user's selection is put back. While a read is under way,
 * entries are queued instead.
 */
#include "history_window/history_live.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "history_window/history_refresh.h"
#include "history_window/history_search.h"
#include "history_window/history_window.h"
#include "screen_parts/error_lines.h"

namespace quorvel {

namespace {

// After an insertion at 2, the indices 0, 2, 5 become 0, 3, 6 and still name the same entries.
void shift_from(std::vector<std::size_t>& indices, std::size_t position) {
    for (std::size_t& index : indices) {
        if (index >= position) {
            ++index;
        }
    }
}

// The entry behind the selected row when the user chose one below the first; the first row is
// what a refresh selects, and stays the newest match.
std::optional<std::size_t> chosen_entry(const HistoryWindow& state) {
    const auto selected = state.list.SelectedIndex();
    if (!selected || *selected <= 0 || static_cast<std::size_t>(*selected) >= state.shown.size()) {
        return std::nullopt;
    }
    return state.shown[static_cast<std::size_t>(*selected)];
}

Status choose_again(const HistoryWindow& state, std::size_t entry) {
    for (std::size_t row = 0; row < state.shown.size(); ++row) {
        if (state.shown[row] == entry) {
            return state.list.SelectedIndex(static_cast<std::int32_t>(row));
        }
    }
    // An entry that is no longer among the rows leaves the selection as it is.
    return {};
}

// The last search's rows with the entry just listed at `position`, told without searching the
// whole list again; nothing unless the last refresh searched this page for the same text.
std::optional<ShownRows> rows_with_entry(const HistoryWindow& state, std::size_t position) {
    const auto query = state.search_box.Text();
    if (!query || state.rows_page != HistoryPage::History || !state.matches_key) {
        return std::nullopt;
    }
    const std::string key = normalize_query(*query);
    if (key != *state.matches_key) {
        return std::nullopt;
    }
    // `wanted` must already be shifted for the insertion, so that `position` is free in it and the
    // new index can go in at its sorted place.
    ShownRows rows{state.wanted, state.matches};
    if (matches_entry(state.history[position], key)) {
        rows.indices.insert(std::ranges::lower_bound(rows.indices, position), position);
        ++rows.matches;
        // The index dropped is the highest, so the oldest match shown; `matches` still counts it.
        if (rows.indices.size() > shown_rows_limit) {
            rows.indices.pop_back();
        }
    }
    return rows;
}

}  // namespace

std::optional<std::size_t> insert_appended_entry(HistoryWindow& state,
                                                 AppendedHistoryEntry appended) {
    // This already updates the ledger, so the list and index insertions below must follow with the
    // same position.
    const std::optional<std::size_t> position =
        place_appended_line(state.history_lines, appended.place);
    if (!position) {
        return std::nullopt;
    }
    const HistoryEntry& entry = state.history.insert(*position, std::move(appended.entry));
    state.history_index.insert(*position, entry);
    // The row indices point into the history only when the last refresh showed that page.
    if (state.rows_page == HistoryPage::History) {
        shift_from(state.shown, *position);
        shift_from(state.wanted, *position);
    }
    return position;
}

void show_appended_entry(AppendedHistoryEntry appended) {
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return;
    }
    if (state->reading != 0) {
        state->arrived.push_back(std::move(appended));
        return;
    }
    const bool on_history = state->page == HistoryPage::History;
    // Read before the insertion and the refresh, while the selected row still matches `shown`.
    std::optional<std::size_t> chosen = on_history ? chosen_entry(*state) : std::nullopt;
    const std::optional<std::size_t> position = insert_appended_entry(*state, std::move(appended));
    if (!position || !on_history) {
        return;
    }
    // `chosen` is a copy that the shift of `shown` does not reach: entry 4 becomes 5 after an
    // insertion at 0.
    if (chosen && *chosen >= *position) {
        ++*chosen;
    }
    // When the rows cannot be carried over, the refresh gets a null pointer in their place.
    const std::optional<ShownRows> moved_on = rows_with_entry(*state, *position);
    Status refreshed = refresh_history_window_with(moved_on ? &*moved_on : nullptr);
    if (refreshed && chosen) {
        refreshed = choose_again(*state, *chosen);
    }
    // A failure here concerns the display only; the entry is already in the list.
    if (!refreshed) {
        write_error_line("history window: ", refreshed.error());
    }
}

}  // namespace quorvel

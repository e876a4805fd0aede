#pragma once

// The state of the open history window, held in a slot of the UI thread. Operations look it up
// for one step at a time and never keep the pointer across a call that may close the window
// (loading into a tab, a dialog), because closing empties the slot.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history_window/history_ledger.h"
#include "history_window/history_list.h"
#include "history_window/history_summary.h"
#include "history_window/history_window_host.h"
#include "history_window/search_index.h"
#include "platform/platform.h"
#include "records/records.h"
#include "storage/history_log.h"

namespace quorvel {

struct HistoryWindow {
    // The window that opened this one; it outlives it.
    HistoryWindowHost* host = nullptr;
    platform::Window window;
    platform::TextBox search_box;
    platform::ListView list;
    platform::TextBlock summary;
    platform::Button action_button;
    platform::TextBlock action_label;
    // Read once when the window opened, newest first; afterwards only emptied by Clear history.
    HistoryList history;
    // While the log is read on a worker, the number of that read, and `history` is empty;
    // 0 once it has been filled in.
    std::uint64_t reading = 0;
    // Which lines of the log `history` holds: Clear history deletes up to its end only.
    HistoryLedger history_lines;
    // Entries this program appended to the log while it was being read, placed once it is.
    std::vector<AppendedHistoryEntry> arrived;
    SearchIndex history_index;
    // Read again after every change this program makes to the favorites file; the error is
    // kept as its message.
    std::expected<std::vector<Favorite>, std::string> favorites;
    SearchIndex favorites_index;
    HistoryPage page = HistoryPage::History;
    // Row i of the list shows entry shown[i] of the current page's list.
    std::vector<std::size_t> shown;
    // The entries the last refresh found to show, in order. The rows of those past the first
    // few may still be missing from the list (and from `shown`), built right after the paint.
    std::vector<std::size_t> wanted;
    // Every match of the last search, before the cut, and its key; no key once the rows were
    // cleared.
    std::size_t matches = 0;
    std::optional<std::string> matches_key;
    // The day header over each wanted entry's row (empty: none), and over each row in the list.
    std::vector<std::string> wanted_headers;
    std::vector<std::string> row_headers;
    // Whether each row in the list has been lit for lit_key, the key of the last search.
    std::vector<bool> rows_lit;
    std::string lit_key;
    // Counts refreshes, so that rows left for later are built only for the latest one.
    std::uint64_t refreshes = 0;
    // The rows of the last refresh, rows[i] showing shown[i] of rows_page's list. The next
    // refresh puts a row back instead of parsing it again when its entry is still shown, so a
    // keystroke that narrows or widens the search builds only the rows that are new.
    std::vector<platform::Grid> rows;
    HistoryPage rows_page = HistoryPage::History;
};

// The open window's state, or nothing.
[[nodiscard]] HistoryWindow* history_window_if_any();

// Puts the state of a newly built window into the empty slot.
void store_history_window(std::unique_ptr<HistoryWindow> state);

// Empties the slot and hands its state to the caller (nothing when it was empty).
[[nodiscard]] std::unique_ptr<HistoryWindow> take_history_window();

// Drops the kept rows when they show entries of the page's list, which has just changed.
void forget_rows(HistoryWindow& state, HistoryPage page);

// Reads the history log and builds its search index, on the calling thread.
void read_history_into(HistoryWindow& state);

// Reads the favorites file and builds their search index; a failure is stored as its message.
void read_favorites_into(HistoryWindow& state);

}  // namespace quorvel

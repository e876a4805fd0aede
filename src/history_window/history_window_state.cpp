#include "history_window/history_window_state.h"

#include <utility>

#include "storage/favorites_file.h"
#include "storage/history_log.h"
#include "storage/history_reader.h"

namespace quorvel {

namespace {

// The UI thread's history window; no other thread can reach it.
thread_local std::unique_ptr<HistoryWindow> history_window_slot;

}  // namespace

HistoryWindow* history_window_if_any() {
    return history_window_slot.get();
}

void store_history_window(std::unique_ptr<HistoryWindow> state) {
    history_window_slot = std::move(state);
}

std::unique_ptr<HistoryWindow> take_history_window() {
    return std::move(history_window_slot);
}

void forget_rows(HistoryWindow& state, HistoryPage page) {
    if (state.rows_page == page) {
        state.rows.clear();
        state.row_headers.clear();
        state.rows_lit.clear();
    }
}

void read_history_into(HistoryWindow& state) {
    forget_rows(state, HistoryPage::History);
    HistorySnapshot snapshot = read_history_snapshot();
    // The log is read on as many threads as it is parsed on; the index is built the same way.
    state.history_index = SearchIndex(snapshot.entries, history_reader_threads());
    state.history = HistoryList(std::move(snapshot.entries));
    state.history_lines = {snapshot.end, {}};
}

void read_favorites_into(HistoryWindow& state) {
    forget_rows(state, HistoryPage::Favorites);
    auto favorites = list_favorites();
    if (!favorites) {
        state.favorites = std::unexpected(std::move(favorites.error().message));
        state.favorites_index = SearchIndex();
        return;
    }
    state.favorites_index = SearchIndex(*favorites);
    state.favorites = std::move(*favorites);
}

}  // namespace quorvel

#pragma once

// What the user does with the entries of the open history window: load one into the host's
// tab, clear the history, delete a favorite.

#include <optional>
#include <variant>

#include "common/error.h"
#include "history_window/history_window_state.h"
#include "records/records.h"

namespace quorvel {

// A copy of the entry (History page) or favorite (Favorites page) behind the selected row;
// nothing without a selected row or while the favorites cannot be read.
[[nodiscard]] std::optional<std::variant<HistoryEntry, Favorite>> selected_entry(
    const HistoryWindow& state);

// Has the host show the selected entry (a favorite's saved request) in its current tab and
// closes the history window. A failure is written as "failed to load request: {}\n" and leaves
// the window as it was. Nothing without a selected row.
void load_selected_entry();

// Asks before deleting the history log; the dialog shows why clearing failed and stays open.
// Returns the failure to show the dialog.
[[nodiscard]] Status confirm_clear_history();

// Asks before deleting the selected favorite (nothing without one); the dialog shows why
// deleting failed and stays open. Returns the failure to show the dialog.
[[nodiscard]] Status confirm_delete_favorite();

}  // namespace quorvel

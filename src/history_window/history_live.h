#pragma once

// Entries appended to the log while the window is open, put into its history list.

#include <cstddef>
#include <optional>

#include "history_window/history_ledger.h"
#include "history_window/history_window_state.h"

namespace quorvel {

// Puts the entry into the history list and its index where the ledger places it, moving the
// entries of the kept rows with the list; false (and nothing changed) when the list holds it
// already. Gives the entry's place in the list. The rows are not refreshed.
std::optional<std::size_t> insert_appended_entry(HistoryWindow& state,
                                                 AppendedHistoryEntry appended);

}  // namespace quorvel

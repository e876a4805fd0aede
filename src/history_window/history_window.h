#pragma once

// The history window as the rest of the program uses it: opened by a host window, closed
// with it, and told when a favorite was added elsewhere.

#include "common/error.h"
#include "history_window/history_ledger.h"
#include "history_window/history_window_host.h"

namespace quorvel {

// Opens the one history window for the host, reading the favorites file afresh and starting
// a fresh read of the history log on a worker (the History page says "Reading history…" until
// its rows come), or brings the open one to the front without reading anything (it keeps the
// host it was opened for). The first failing step is returned and no window is left behind.
[[nodiscard]] Status open_history_window(HistoryWindowHost& host);

// Closes the history window if one is open.
void close_history_window();

// Re-reads the favorites and refreshes the open history window; nothing when none is open.
// A failed refresh is written as "history window: {}\n" to the standard error stream.
void reload_favorites();

// On the UI thread, after a send appended its entry: the open window lists it (at the top, where
// the search shows it if it matches) without reading the log again; an entry that arrives
// while the log is being read is placed once it is read, and one the read found is not listed
// twice. A row the user chose stays chosen. Nothing when no window is open. A failed refresh is
// written as "history window: {}\n" to the standard error stream.
void show_appended_entry(AppendedHistoryEntry appended);

}  // namespace quorvel

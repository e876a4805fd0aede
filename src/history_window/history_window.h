#pragma once

// The history window as the rest of the program uses it: opened from a request tab, closed
// with the main window, and told when a favorite was added elsewhere.

#include "common/error.h"

namespace quorvel {

// Opens the one history window, reading the history log and the favorites file afresh, or
// brings the open one to the front without reading anything. The first failing step is
// returned and no window is left behind.
[[nodiscard]] Status open_history_window();

// Closes the history window if one is open.
void close_history_window();

// Re-reads the favorites and refreshes the open history window; nothing when none is open.
// A failed refresh is written as "history window: {}\n" to the standard error stream.
void reload_favorites();

}  // namespace quorvel

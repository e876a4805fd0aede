#pragma once

// The main window as the host of the history window it opens.

#include "history_window/history_window_host.h"

namespace quorvel {

// The main window's host for the rest of the run: an entry loads as load_request_into_tab
// loads it.
[[nodiscard]] HistoryWindowHost& main_window_history_host();

}  // namespace quorvel

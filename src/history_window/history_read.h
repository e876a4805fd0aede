#pragma once

// Reading the history log for the open window on a worker thread, so that the window shows
// at once and takes typing while a long log is read, parsed and indexed.

#include <chrono>
#include <cstddef>

#include "history_window/history_window_state.h"

namespace quorvel {

// Starts reading the log and building its index on a worker; the result is handed to the UI
// thread, where it fills the window that asked for it if that is still the open one and is
// otherwise dropped. Marks the window as reading until then. When no worker can be started
// the log is read here instead, before this returns. Call on the UI thread.
void start_reading_history(HistoryWindow& state);

// Waits until at most `running` of the reads started by start_reading_history are still
// running (reading, or not yet handed over), for at most `limit`; true when so.
[[nodiscard]] bool wait_for_history_reads(std::size_t running, std::chrono::milliseconds limit);

// The seam for tests that need to see the window while it reads: while held, every read
// started from then on waits, with its result ready, until it is released. Reads are numbered
// from 0 in the order they were started since the hold began. Ending the hold releases all.
void hold_history_reads(bool held);
void release_history_read(std::size_t number);

}  // namespace quorvel

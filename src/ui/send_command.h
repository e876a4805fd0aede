#pragma once

// The Send command: read the tab, check and assemble the request, enter the busy look and start
// the worker, whose completion appends the history entry and makes the display texts on the
// worker thread; and the delivery of those texts to the tab by its id, on the UI thread.

#include <cstdint>

#include "common/error.h"
#include "records/records.h"
#include "ui/request_tab.h"
#include "ui/response_display.h"

namespace quorvel {

// The authorization settings as typed; the kind is None for any position outside the table.
[[nodiscard]] Result<Auth> read_tab_auth(const RequestTab& tab);

// The tab as a pending history entry stamped with the current time (no outcome yet).
[[nodiscard]] Result<HistoryEntry> read_tab_request(const RequestTab& tab);

// On the UI thread: sends the tab's request on a worker thread; a bad method, an unreadable
// control or a worker thread that cannot be started is shown in the tab instead. Every problem
// is shown there or written to stderr.
void run_send_command(std::uint64_t tab_id);

// On the UI thread: shows the outcome in the tab, or drops it when the tab has closed.
void deliver_outcome(std::uint64_t tab_id, const ShownOutcome& outcome);

}  // namespace quorvel

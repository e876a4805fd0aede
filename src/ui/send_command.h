#pragma once

// The Send command: read the tab, check and assemble the request, enter the busy look and start
// the worker, whose completion appends the history entry and makes the display texts on the
// worker thread; the delivery of those texts to the tab by its id and send number, on the UI
// thread; and cancelling a tab's send.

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
// is shown there or written to stderr. Does nothing while the tab sends.
void run_send_command(std::uint64_t tab_id);

// On the UI thread: the Send button's press, which sends, or cancels while the tab sends.
void press_send_button(std::uint64_t tab_id);

// On the UI thread: shows the outcome of the tab's send `send_number`, or drops it when the
// tab has closed or that send is no longer the tab's current one (cancelled, or followed by
// another).
void deliver_outcome(std::uint64_t tab_id, std::uint64_t send_number, const ShownOutcome& outcome);

// On the UI thread: stops the tab's send, if it has one, and shows the "Cancelled" badge at
// once; the worker stops within cancel_check_interval and still appends the history entry
// (error "cancelled", with its time), and its delivery is dropped.
void cancel_send(std::uint64_t tab_id);

// On the UI thread: stops the send of a tab that is closing, showing nothing.
void abandon_send(RequestTab& tab);

// On the UI thread: stops the send of every open tab, showing nothing (the window is closing).
void abandon_every_send();

}  // namespace quorvel

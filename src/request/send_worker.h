#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "common/dispatcher.h"
#include "common/error.h"
#include "records/records.h"
#include "request/outgoing_request.h"
#include "request/response_summary.h"
#include "request/send_cancel.h"
#include "request/send_limits.h"

// One send on a worker thread of its own. The outcome crosses threads once: the job's
// completion runs on the worker, and the delivery it returns is posted to the UI thread.
namespace quorvel {

// Runs on the UI thread, posted there by the worker: puts one send's outcome on screen.
using UiDelivery = std::move_only_function<void()>;

// Runs on the worker thread once the outcome is known, with the entry completed by
// record_outcome, before anything is posted: the work that must not hold up the UI thread
// (the Send command makes the display texts, notes in the entry's timing how long that took,
// and appends the entry to the history log). Returns the delivery to post, or an empty one
// for none; it reports its own failures. The error text of a failed exchange carries, after a
// line break, what the transport knew of it (error_with_detail); the entry has the short text
// alone.
using SendCompletion =
    std::move_only_function<UiDelivery(HistoryEntry& entry, SendOutcome outcome)>;

// Everything one send needs, moved into its worker thread; the worker shares nothing else.
struct SendJob {
    OutgoingRequest request;
    HistoryEntry entry;  // the request as written at Send, without outcome
    SendCompletion complete;
    std::shared_ptr<Dispatcher> ui_thread;  // the UI thread's queue, for the delivery
    SendLimits limits;  // the program keeps the defaults; tests pass smaller ones
    // Raised by the UI thread to stop the send; the worker only reads it. Optional.
    std::shared_ptr<const SendCancel> cancel;
};

// Completes a pending entry: the status with elapsed_ms rounded down and the timing, the error
// text alone, or for a cancelled send the error cancelled_error with `elapsed` (the send's time
// until it stopped) rounded down, so that a cancelled request can be found again with its time.
void record_outcome(HistoryEntry& entry, const SendOutcome& outcome,
                    std::chrono::nanoseconds elapsed);

// The worker body, on the calling thread: sends, completes the entry, runs job.complete and
// posts the delivery it returns to job.ui_thread. A delivery the queue refuses (its loop has
// ended) is dropped without a message.
void send_worker(SendJob job);

// Runs send_worker on a detached thread of its own (start_detached); nothing waits for it.
// A thread that cannot be started is start_detached's error, and nothing of the job runs.
[[nodiscard]] Status start_send_worker(SendJob job);

// Waits until no worker started by start_send_worker is running, for at most `limit`; true when
// none is. For the end of the program, after every send was cancelled: a cancelled worker stops
// within cancel_check_interval and then writes its history line, which must not be cut off by
// the process ending under it.
[[nodiscard]] bool wait_for_send_workers(std::chrono::milliseconds limit);

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "common/dispatcher.h"
#include "records/records.h"
#include "request/outgoing_request.h"
#include "request/response_summary.h"
#include "request/send_limits.h"

namespace quorvel {

// Run by the dispatcher on the UI thread with the outcome of one send; it finds the tab by its
// id there and drops the outcome when the tab has gone.
using DeliverOutcome = std::move_only_function<void(std::uint64_t tab_id, SendOutcome outcome)>;

// Everything one send needs, moved into its worker thread; the worker shares nothing else.
struct SendJob {
    OutgoingRequest request;
    HistoryEntry entry;  // the request as written at Send, without outcome
    std::uint64_t tab_id = 0;
    std::shared_ptr<Dispatcher> dispatcher;  // held until the outcome is posted
    DeliverOutcome deliver;
    SendLimits limits;  // the program keeps the defaults; tests pass smaller ones
};

// Completes a pending entry: the error text alone, or the status with elapsed_ms rounded down.
void record_outcome(HistoryEntry& entry, const SendOutcome& outcome);

// The worker body: sends, completes the entry, appends it to the history log (a failure is
// written as "failed to save history: {}\n" to stderr and changes nothing else), then posts
// (tab id, outcome) to the dispatcher in a one-shot slot. An outcome the dispatcher does not
// queue is dropped without a message.
void send_worker(SendJob job);

// Runs send_worker on a detached thread of its own; nothing waits for it. A thread that
// cannot be started ends the program with "failed to spawn thread".
void start_send_worker(SendJob job);

}  // namespace quorvel

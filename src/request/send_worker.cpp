#include "request/send_worker.h"

#include <chrono>
#include <utility>

#include "common/detached_thread.h"
#include "request/http_send.h"

namespace quorvel {

void record_outcome(HistoryEntry& entry, const SendOutcome& outcome,
                    std::chrono::nanoseconds elapsed) {
    if (outcome) {
        entry.status = outcome->status;
        entry.elapsed_ms = whole_milliseconds(outcome->elapsed);
        return;
    }
    entry.error = outcome.error();
    if (outcome.error() == cancelled_error) {
        entry.elapsed_ms = whole_milliseconds(elapsed);
    }
}

void send_worker(SendJob job) {
    const auto start = std::chrono::steady_clock::now();
    SendOutcome outcome = send_request(job.request, job.limits, job.cancel.get());
    record_outcome(job.entry, outcome, std::chrono::steady_clock::now() - start);
    UiDelivery delivery = job.complete ? job.complete(job.entry, std::move(outcome)) : nullptr;
    if (delivery && job.ui_thread) {
        const bool queued = job.ui_thread->try_enqueue(std::move(delivery));
        static_cast<void>(queued);  // a closed queue means nobody is left to show it
    }
}

Status start_send_worker(SendJob job) {
    return start_detached([job = std::move(job)]() mutable { send_worker(std::move(job)); });
}

}  // namespace quorvel

#include "request/send_worker.h"

#include <chrono>
#include <utility>

#include "common/detached_thread.h"
#include "common/running_count.h"
#include "common/secret_wipe.h"
#include "request/failure_detail.h"
#include "request/http_send.h"

namespace quorvel {
namespace {

// The job's plaintext credentials, wiped once the request is sent and its entry saved: the
// auth secrets, and the header and parameter values that carry them.
void wipe_credentials(SendJob& job) {
    wipe(job.entry.auth.password);
    wipe(job.entry.auth.token);
    wipe(job.entry.auth.value);
    wipe(job.entry.settings.passphrase);
    wipe(job.request.settings.passphrase);
    for (NameValue& header : job.request.headers) {
        wipe(header.value);
    }
    for (NameValue& param : job.request.params) {
        wipe(param.value);
    }
}

// The workers start_send_worker has started that have not ended yet.
RunningCount& running_workers() {
    // Never destroyed: a worker may still end while the process exits.
    static auto* workers = new RunningCount;
    return *workers;
}

}  // namespace

void record_outcome(HistoryEntry& entry, const SendOutcome& outcome,
                    std::chrono::nanoseconds elapsed) {
    if (outcome) {
        entry.status = outcome->status;
        entry.elapsed_ms = whole_milliseconds(outcome->elapsed);
        entry.timing = outcome->timing;
        return;
    }
    entry.error = outcome.error();
    if (outcome.error() == cancelled_error) {
        entry.elapsed_ms = whole_milliseconds(elapsed);
    }
}

void send_worker(SendJob job) {
    const auto start = std::chrono::steady_clock::now();
    std::string detail;
    SendOutcome outcome = send_request(job.request, job.limits, job.cancel.get(), &detail);
    record_outcome(job.entry, outcome, std::chrono::steady_clock::now() - start);
    if (!outcome && !detail.empty()) {
        outcome = std::unexpected(error_with_detail(outcome.error(), detail));
    }
    UiDelivery delivery = job.complete ? job.complete(job.entry, std::move(outcome)) : nullptr;
    wipe_credentials(job);
    if (delivery && job.ui_thread) {
        const bool queued = job.ui_thread->try_enqueue(std::move(delivery));
        static_cast<void>(queued);  // a closed queue means nobody is left to show it
    }
}

Status start_send_worker(SendJob job) {
    running_workers().start();
    Status started = start_detached([job = std::move(job)]() mutable {
        send_worker(std::move(job));
        running_workers().end();
    });
    if (!started) {
        running_workers().end();
    }
    return started;
}

bool wait_for_send_workers(std::chrono::milliseconds limit) {
    return running_workers().wait_until_at_most(0, limit);
}

}  // namespace quorvel

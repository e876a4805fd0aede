#include "request/send_worker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "common/detached_thread.h"
#include "common/secret_wipe.h"
#include "request/http_send.h"

namespace quorvel {
namespace {

// The job's plaintext credentials, wiped once the request is sent and its entry saved: the
// auth secrets, and the header and parameter values that carry them.
void wipe_credentials(SendJob& job) {
    wipe(job.entry.auth.password);
    wipe(job.entry.auth.token);
    wipe(job.entry.auth.value);
    for (NameValue& header : job.request.headers) {
        wipe(header.value);
    }
    for (NameValue& param : job.request.params) {
        wipe(param.value);
    }
}

// The workers start_send_worker has started that have not ended yet.
struct RunningWorkers {
    std::mutex lock;
    std::condition_variable ended;
    int count = 0;
};

RunningWorkers& running_workers() {
    // Never destroyed: a worker may still end while the process exits.
    static auto* workers = new RunningWorkers;
    return *workers;
}

void count_worker(int change) {
    RunningWorkers& workers = running_workers();
    const std::lock_guard guard(workers.lock);
    workers.count += change;
    workers.ended.notify_all();
}

}  // namespace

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
    wipe_credentials(job);
    if (delivery && job.ui_thread) {
        const bool queued = job.ui_thread->try_enqueue(std::move(delivery));
        static_cast<void>(queued);  // a closed queue means nobody is left to show it
    }
}

Status start_send_worker(SendJob job) {
    count_worker(+1);
    Status started = start_detached([job = std::move(job)]() mutable {
        send_worker(std::move(job));
        count_worker(-1);
    });
    if (!started) {
        count_worker(-1);
    }
    return started;
}

bool wait_for_send_workers(std::chrono::milliseconds limit) {
    RunningWorkers& workers = running_workers();
    std::unique_lock guard(workers.lock);
    return workers.ended.wait_for(guard, limit, [&workers] { return workers.count == 0; });
}

}  // namespace quorvel

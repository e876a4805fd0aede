#include "request/send_worker.h"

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

}  // namespace

void record_outcome(HistoryEntry& entry, const SendOutcome& outcome) {
    if (outcome) {
        entry.status = outcome->status;
        entry.elapsed_ms = whole_milliseconds(outcome->elapsed);
    } else {
        entry.error = outcome.error();
    }
}

void send_worker(SendJob job) {
    SendOutcome outcome = send_request(job.request, job.limits);
    record_outcome(job.entry, outcome);
    UiDelivery delivery = job.complete ? job.complete(job.entry, std::move(outcome)) : nullptr;
    wipe_credentials(job);
    if (delivery && job.ui_thread) {
        const bool queued = job.ui_thread->try_enqueue(std::move(delivery));
        static_cast<void>(queued);  // a closed queue means nobody is left to show it
    }
}

Status start_send_worker(SendJob job) {
    return start_detached([job = std::move(job)]() mutable { send_worker(std::move(job)); });
}

}  // namespace quorvel

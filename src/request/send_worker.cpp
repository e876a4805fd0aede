#include "request/send_worker.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "common/secret_wipe.h"
#include "request/http_send.h"
#include "storage/history_log.h"

namespace quorvel {
namespace {

// Carries one (tab id, outcome) pair to the UI thread; whoever takes it first gets it.
class OutcomeSlot {
  public:
    OutcomeSlot(std::uint64_t tab_id, SendOutcome outcome)
        : contents_(std::in_place, tab_id, std::move(outcome)) {}

    std::optional<std::pair<std::uint64_t, SendOutcome>> take() {
        const std::lock_guard guard(lock_);
        return std::exchange(contents_, std::nullopt);
    }

  private:
    std::mutex lock_;
    std::optional<std::pair<std::uint64_t, SendOutcome>> contents_;
};

void save_to_history(const HistoryEntry& entry) {
    if (const Status saved = append_history_entry(entry); !saved) {
        const std::string line = "failed to save history: " + saved.error().message + "\n";
        std::fputs(line.c_str(), stderr);
    }
}

void post_outcome(Dispatcher& dispatcher, std::uint64_t tab_id, SendOutcome outcome,
                  DeliverOutcome deliver) {
    auto slot = std::make_unique<OutcomeSlot>(tab_id, std::move(outcome));
    const bool queued =
        dispatcher.try_enqueue([slot = std::move(slot), deliver = std::move(deliver)]() mutable {
            if (auto taken = slot->take()) {
                deliver(taken->first, std::move(taken->second));
            }
        });
    static_cast<void>(queued);  // a closed queue means nobody is left to show it
}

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
    save_to_history(job.entry);
    wipe_credentials(job);
    if (job.dispatcher) {
        post_outcome(*job.dispatcher, job.tab_id, std::move(outcome), std::move(job.deliver));
    }
    job.dispatcher.reset();
}

void start_send_worker(SendJob job) {
    try {
        std::thread(send_worker, std::move(job)).detach();
    } catch (const std::system_error&) {
        std::fputs("failed to spawn thread\n", stderr);
        std::abort();
    }
}

}  // namespace quorvel

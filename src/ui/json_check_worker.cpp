#include "ui/json_check_worker.h"

#include <mutex>
#include <utility>

#include "common/detached_thread.h"
#include "common/running_count.h"

namespace quorvel {

struct JsonCheckWorker::Shared {
    struct Job {
        std::u16string text;
        Done done;
    };
    std::mutex lock;
    std::optional<Job> waiting;
    bool running = false;
    // The number of the latest text submitted, or forgotten; only the owner thread touches it.
    std::uint64_t latest = 0;
};

namespace {

RunningCount& running_checks() {
    // Never destroyed: a worker may still end while the process exits.
    static auto* checks = new RunningCount;
    return *checks;
}

// The worker thread: checks the waiting texts until none is left.
void check_waiting(const std::shared_ptr<JsonCheckWorker::Shared>& shared,
                   const std::shared_ptr<Dispatcher>& owner) {
    for (;;) {
        std::optional<JsonCheckWorker::Shared::Job> job;
        {
            const std::lock_guard guard(shared->lock);
            if (!shared->waiting) {
                shared->running = false;
                return;
            }
            job = std::move(shared->waiting);
            shared->waiting.reset();
        }
        std::optional<JsonFault> fault = check_json(job->text);
        job->text = {};
        // A closed queue means the program is ending: the outcome goes with the task.
        static_cast<void>(
            owner->try_enqueue([done = std::move(job->done), fault = std::move(fault)]() mutable {
                done(std::move(fault));
            }));
    }
}

}  // namespace

JsonCheckWorker::JsonCheckWorker(std::shared_ptr<Dispatcher> owner)
    : shared_(std::make_shared<Shared>()), owner_(std::move(owner)) {}

void JsonCheckWorker::submit(std::u16string text, Done check_done) {
    const std::uint64_t number = ++shared_->latest;
    // Runs on the owner thread, where `latest` lives.
    Done done = [shared = shared_, number,
                 check_done = std::move(check_done)](std::optional<JsonFault> fault) mutable {
        if (shared->latest == number) {
            check_done(std::move(fault));
        }
    };
    {
        const std::lock_guard guard(shared_->lock);
        shared_->waiting = Shared::Job{std::move(text), std::move(done)};
        if (shared_->running) {
            return;
        }
        shared_->running = true;
    }
    running_checks().start();
    Status started = start_detached([shared = shared_, owner = owner_] {
        check_waiting(shared, owner);
        running_checks().end();
    });
    if (started) {
        return;
    }
    running_checks().end();
    std::optional<Shared::Job> job;
    {
        const std::lock_guard guard(shared_->lock);
        shared_->running = false;
        job = std::move(shared_->waiting);
        shared_->waiting.reset();
    }
    if (job) {
        job->done(check_json(job->text));
    }
}

void JsonCheckWorker::forget() {
    ++shared_->latest;
}

bool wait_for_json_checks(std::chrono::milliseconds limit) {
    return running_checks().wait_until_at_most(0, limit);
}

}  // namespace quorvel

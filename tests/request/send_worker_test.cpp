// The worker: the completion on the worker thread first, then its delivery posted to the UI
// thread's queue, once.
#include "request/send_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/detached_thread.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing_support::httpbin_server;

// Stands in for the UI thread's queue: keeps the tasks until the test runs them.
class HeldTasks : public Dispatcher {
  public:
    // With false the queue refuses each task, like a UI thread that no longer takes work.
    explicit HeldTasks(bool accepting = true) : accepting_(accepting) {}

    // Runs on the thread that posts. A refused task is destroyed unrun when the call returns,
    // since it was taken by value.
    bool try_enqueue(std::move_only_function<void()> task) override {
        const std::lock_guard guard(lock_);
        if (!accepting_) {
            return false;
        }
        tasks_.push_back(std::move(task));
        arrived_.notify_all();
        return true;
    }

    // The first task queued, waiting up to 30 s for it; empty when none came.
    std::move_only_function<void()> wait_for_task() {
        std::unique_lock guard(lock_);
        // The condition is checked before sleeping and after each wake-up, so a task queued
        // earlier is not missed and a spurious wake-up does no harm. The time limit turns a
        // delivery that never comes into a failed test instead of a hang.
        arrived_.wait_for(guard, 30s, [this] { return !tasks_.empty(); });
        if (tasks_.empty()) {
            return {};
        }
        // Takes the oldest task out of the queue and leaves running it to the caller, after the
        // lock is released, so a task may use the queue itself.
        auto task = std::move(tasks_.front());
        tasks_.erase(tasks_.begin());
        return task;
    }

    std::size_t queued() {
        const std::lock_guard guard(lock_);
        return tasks_.size();
    }

  private:
    // Guards tasks_, which the worker fills while the test thread empties it.
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::move_only_function<void()>> tasks_;
    bool accepting_;
};

// What the job's completion and its delivery saw, and on which thread each ran.
struct Seen {
    std::thread::id completion_thread;
    std::thread::id delivery_thread;
    HistoryEntry entry;
    std::size_t queued_at_completion = 0;
    int completions = 0;
    SendOutcome outcome;
    int deliveries = 0;
};

class SendWorker : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error(); }

    // A job whose completion notes what it was given and hands the outcome to a delivery that
    // notes it in turn; the test thread stands in for the UI thread.
    SendJob job(const std::string& url, const std::shared_ptr<HeldTasks>& ui_thread) {
        SendJob send;
        send.request.method = "GET";
        send.request.url = url;
        // Holds only what is known before the send. Status, time and error start out empty, so a
        // value found there later was filled in by the worker.
        send.entry = {.timestamp = 1700000000, .method = "GET", .url = url, .body_type = "None"};
        send.ui_thread = ui_thread;
        // The fixture is captured as a bare pointer, so a test must not end while its worker can
        // still run the completion.
        send.complete = [this, ui_thread](const HistoryEntry& entry,
                                          SendOutcome outcome) -> UiDelivery {
            seen_.completion_thread = std::this_thread::get_id();
            seen_.entry = entry;
            // Read while the completion is still running: 0 here proves that the delivery had not
            // been posted yet.
            seen_.queued_at_completion = ui_thread->queued();
            ++seen_.completions;
            // The outcome is moved on when the delivery runs, so a delivery is good for one run;
            // mutable is what allows the move.
            return [this, outcome = std::move(outcome)]() mutable {
                seen_.delivery_thread = std::this_thread::get_id();
                seen_.outcome = std::move(outcome);
                ++seen_.deliveries;
            };
        };
        return send;
    }

    // Has no lock of its own. A test reads it after taking the task from the queue, after
    // send_worker has returned, or after the wait for the workers has succeeded, when the worker
    // no longer writes to it.
    Seen seen_;
};

TEST_F(SendWorker, CompletionRunsOnTheWorkerBeforeTheDeliveryIsPosted) {
    const auto ui_thread = std::make_shared<HeldTasks>();
    // A 404 is an answer like any other: it gives an outcome with a status, not an error.
    const Status started = start_send_worker(job(httpbin_server().url("/status/404"), ui_thread));
    ASSERT_TRUE(started) << started.error().message;
    auto task = ui_thread->wait_for_task();
    ASSERT_TRUE(task);

    EXPECT_EQ(seen_.completions, 1);
    EXPECT_NE(seen_.completion_thread, std::this_thread::get_id());
    EXPECT_EQ(seen_.queued_at_completion, 0u);
    EXPECT_EQ(seen_.entry.timestamp, 1700000000);
    EXPECT_EQ(seen_.entry.status, 404);
    EXPECT_TRUE(seen_.entry.elapsed_ms.has_value());
    EXPECT_FALSE(seen_.entry.error.has_value());
    EXPECT_EQ(seen_.deliveries, 0);

    // The delivery runs only now, on the test thread, which is why the count was still 0 above.
    task();
    EXPECT_EQ(seen_.deliveries, 1);
    EXPECT_EQ(seen_.delivery_thread, std::this_thread::get_id());
    ASSERT_TRUE(seen_.outcome.has_value()) << seen_.outcome.error();
    EXPECT_EQ(seen_.outcome->status, 404);
    // Entry and outcome must give the same time, with the outcome's finer value brought to whole
    // milliseconds.
    EXPECT_EQ(seen_.entry.elapsed_ms, whole_milliseconds(seen_.outcome->elapsed));
    EXPECT_EQ(ui_thread->queued(), 0u);
}

TEST_F(SendWorker, AnErrorCompletesTheEntryWithoutStatus) {
    const auto ui_thread = std::make_shared<HeldTasks>();
    // Called directly, send_worker does its work on the calling thread, so the completion has run
    // by the time it returns. A blank URL gives an error with neither status nor time.
    send_worker(job("   ", ui_thread));
    EXPECT_EQ(seen_.entry.error, "Enter a request URL.");
    EXPECT_FALSE(seen_.entry.status.has_value());
    EXPECT_FALSE(seen_.entry.elapsed_ms.has_value());

    auto task = ui_thread->wait_for_task();
    ASSERT_TRUE(task);
    task();
    ASSERT_FALSE(seen_.outcome.has_value());
    EXPECT_EQ(seen_.outcome.error(), "Enter a request URL.");
}

TEST_F(SendWorker, ADeliveryTheUiThreadRefusesIsDroppedSilentlyAfterTheCompletion) {
    const auto closed = std::make_shared<HeldTasks>(false);
    // The capture covers just the send and ends when the text is fetched, so output from the rest
    // of the test is not counted.
    testing::internal::CaptureStderr();
    send_worker(job(httpbin_server().url("/status/200"), closed));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(seen_.completions, 1);
    EXPECT_EQ(seen_.entry.status, 200);
    EXPECT_EQ(closed->queued(), 0u);
    EXPECT_EQ(seen_.deliveries, 0);
}

TEST_F(SendWorker, ACancelledSendCompletesTheEntryWithTheErrorAndItsTime) {
    const auto ui_thread = std::make_shared<HeldTasks>();
    SendJob cancelled = job(httpbin_server().url("/delay/10"), ui_thread);
    auto cancel = std::make_shared<SendCancel>();
    // Cancelling before the send starts leaves no race over timing: the request must still be
    // noticed, and the test does not sit through the 10 second answer. Unlike the blank URL, this
    // entry does get a time.
    cancel->request();
    cancelled.cancel = cancel;
    send_worker(std::move(cancelled));
    EXPECT_EQ(seen_.entry.error, "cancelled");
    EXPECT_TRUE(seen_.entry.elapsed_ms.has_value());
    EXPECT_FALSE(seen_.entry.status.has_value());
    auto task = ui_thread->wait_for_task();
    ASSERT_TRUE(task);
    task();
    ASSERT_FALSE(seen_.outcome.has_value());
    EXPECT_EQ(seen_.outcome.error(), "cancelled");
}

TEST_F(SendWorker, TheProgramsEndWaitsForCancelledWorkersToFinish) {
    const auto ui_thread = std::make_shared<HeldTasks>();
    SendJob slow = job(httpbin_server().url("/delay/10"), ui_thread);
    auto cancel = std::make_shared<SendCancel>();
    // The job is moved into the worker, so the test keeps its own share of the cancel object to
    // use later.
    slow.cancel = cancel;
    ASSERT_TRUE(start_send_worker(std::move(slow)));
    // The server holds its answer for 10 seconds, so 200 ms is too short and the wait must report
    // a worker still running. After the cancel, the second wait must succeed well within its
    // limit.
    EXPECT_FALSE(wait_for_send_workers(std::chrono::milliseconds(200)));
    cancel->request();
    ASSERT_TRUE(wait_for_send_workers(std::chrono::seconds(30)));
    EXPECT_EQ(seen_.completions, 1);
    EXPECT_EQ(seen_.entry.error, "cancelled");
}

// Throws the kind of error std::thread throws when the system has no thread to give, and destroys
// the work without running it.
void refuse_thread(std::move_only_function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TEST_F(SendWorker, AThreadThatCannotStartIsAnErrorAndNothingOfTheJobRuns) {
    const auto ui_thread = std::make_shared<HeldTasks>();
    const ThreadStart system_start = replace_thread_start(refuse_thread);
    const Status started = start_send_worker(job(httpbin_server().url("/status/200"), ui_thread));
    // Put back before the first assertion, because a failed ASSERT leaves the test at once and
    // later tests would then be unable to start threads.
    replace_thread_start(system_start);

    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(),
              make_error("could not start a thread (Resource temporarily unavailable)"));
    // The failure is reported through the returned status alone: neither the completion nor a
    // delivery takes place.
    EXPECT_EQ(seen_.completions, 0);
    EXPECT_EQ(ui_thread->queued(), 0u);
}

}  // namespace
}  // namespace quorvel

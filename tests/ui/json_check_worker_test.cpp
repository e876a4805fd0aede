#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/detached_thread.h"
#include "ui/json_check_worker.h"

namespace quorvel {
namespace {

// The UI thread's queue, held: tasks wait here until the test runs them.
class HeldTasks final : public Dispatcher {
  public:
    bool try_enqueue(std::move_only_function<void()> task) override {
        const std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
        return true;
    }
    void run_all() {
        std::vector<std::move_only_function<void()>> tasks;
        {
            const std::lock_guard guard(lock_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            task();
        }
    }

  private:
    std::mutex lock_;
    std::vector<std::move_only_function<void()>> tasks_;
};

// Threads that start only when the test opens the gate.
struct Gate {
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
};

Gate& gate() {
    static Gate gate;
    return gate;
}

void set_gate(bool open) {
    {
        const std::lock_guard guard(gate().lock);
        gate().open = open;
    }
    gate().opened.notify_all();
}

void start_behind_gate(std::move_only_function<void()> work) {
    std::thread([work = std::move(work)]() mutable {
        std::unique_lock guard(gate().lock);
        gate().opened.wait(guard, [] { return gate().open; });
        guard.unlock();
        work();
    }).detach();
}

void refuse_thread(std::move_only_function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TEST(JsonCheckWorker, OnlyTheLatestTextIsCheckedAndHandedBackOnTheOwnerThread) {
    const auto owner = std::make_shared<HeldTasks>();
    JsonCheckWorker worker(owner);
    const ThreadStart system_start = replace_thread_start(start_behind_gate);
    std::vector<std::string> seen;
    const auto record = [&](const std::string& name) {
        return [&seen, name](std::optional<JsonFault> fault) {
            seen.push_back(name + ": " + (fault ? json_fault_text(*fault) : "valid"));
        };
    };
    // The first starts the worker, which waits at the gate; the next two wait for it in turn,
    // each replacing the one before.
    worker.submit(u"[1 2]", record("first"));
    worker.submit(u"{\"a\" 1}", record("second"));
    worker.submit(u"{}", record("third"));
    set_gate(true);
    ASSERT_TRUE(wait_for_json_checks(std::chrono::seconds(30)));
    EXPECT_TRUE(seen.empty()) << "outcomes run only on the owner thread";
    owner->run_all();
    EXPECT_EQ(seen, (std::vector<std::string>{"third: valid"}));

    // Once idle, the next text starts a worker again.
    worker.submit(u"[1,]", record("fourth"));
    ASSERT_TRUE(wait_for_json_checks(std::chrono::seconds(30)));
    owner->run_all();
    EXPECT_EQ(seen.back(), "fourth: line 1, column 3: trailing ','");

    // An outcome already on its way when a newer text comes is dropped; so is every outcome
    // asked for before forget().
    seen.clear();
    worker.submit(u"[1 2]", record("fifth"));
    ASSERT_TRUE(wait_for_json_checks(std::chrono::seconds(30)));  // posted, not yet run
    set_gate(false);
    worker.submit(u"[]", record("sixth"));  // waits at the gate
    owner->run_all();
    EXPECT_TRUE(seen.empty()) << seen.front();
    worker.forget();
    set_gate(true);
    ASSERT_TRUE(wait_for_json_checks(std::chrono::seconds(30)));
    owner->run_all();
    EXPECT_TRUE(seen.empty()) << seen.front();
    replace_thread_start(system_start);
}

TEST(JsonCheckWorker, WithoutAThreadTheCheckRunsAtOnce) {
    const auto owner = std::make_shared<HeldTasks>();
    JsonCheckWorker worker(owner);
    const ThreadStart system_start = replace_thread_start(refuse_thread);
    std::optional<std::string> seen;
    worker.submit(u"[1 2]", [&](std::optional<JsonFault> fault) {
        seen = fault ? json_fault_text(*fault) : "valid";
    });
    replace_thread_start(system_start);
    EXPECT_EQ(seen, "line 1, column 4: expected ','");
}

}  // namespace
}  // namespace quorvel

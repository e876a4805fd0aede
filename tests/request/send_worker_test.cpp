// The worker: history line first, then the outcome through the dispatcher, once.
#include "request/send_worker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "storage/history_log.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing_support::httpbin_server;

// Stands in for the UI thread's queue: keeps the tasks until the test runs them.
class HeldTasks : public Dispatcher {
  public:
    explicit HeldTasks(bool accepting = true) : accepting_(accepting) {}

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
        arrived_.wait_for(guard, 30s, [this] { return !tasks_.empty(); });
        if (tasks_.empty()) {
            return {};
        }
        auto task = std::move(tasks_.front());
        tasks_.erase(tasks_.begin());
        return task;
    }

    std::size_t queued() {
        const std::lock_guard guard(lock_);
        return tasks_.size();
    }

  private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<std::move_only_function<void()>> tasks_;
    bool accepting_;
};

struct Delivery {
    std::uint64_t tab_id = 0;
    SendOutcome outcome;
    int count = 0;
};

class SendWorker : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
        folder_ = fs::temp_directory_path() /
                  ("quorvel-worker-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("LOCALAPPDATA", folder_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LOCALAPPDATA");
        fs::remove_all(folder_);
    }

    SendJob job(const std::string& url, std::shared_ptr<Dispatcher> dispatcher) {
        SendJob send;
        send.request.method = "GET";
        send.request.url = url;
        send.entry = {.timestamp = 1700000000, .method = "GET", .url = url, .body_type = "None"};
        send.tab_id = 7;
        send.dispatcher = std::move(dispatcher);
        send.deliver = [this](std::uint64_t tab_id, SendOutcome outcome) {
            delivery_.tab_id = tab_id;
            delivery_.outcome = std::move(outcome);
            ++delivery_.count;
        };
        return send;
    }

    fs::path folder_;
    Delivery delivery_;
};

TEST_F(SendWorker, ResponseIsLoggedBeforeItIsDeliveredOnce) {
    const auto dispatcher = std::make_shared<HeldTasks>();
    start_send_worker(job(httpbin_server().url("/status/404"), dispatcher));
    auto task = dispatcher->wait_for_task();
    ASSERT_TRUE(task);

    const std::vector<HistoryEntry> history = read_history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].timestamp, 1700000000);
    EXPECT_EQ(history[0].status, 404);
    EXPECT_TRUE(history[0].elapsed_ms.has_value());
    EXPECT_FALSE(history[0].error.has_value());
    EXPECT_EQ(delivery_.count, 0);

    task();
    task();  // the slot is empty the second time
    EXPECT_EQ(delivery_.count, 1);
    EXPECT_EQ(delivery_.tab_id, 7u);
    ASSERT_TRUE(delivery_.outcome.has_value()) << delivery_.outcome.error();
    EXPECT_EQ(delivery_.outcome->status, 404);
    EXPECT_EQ(history[0].elapsed_ms, whole_milliseconds(delivery_.outcome->elapsed));
}

TEST_F(SendWorker, ErrorIsLoggedWithoutStatus) {
    const auto dispatcher = std::make_shared<HeldTasks>();
    send_worker(job("   ", dispatcher));
    const std::vector<HistoryEntry> history = read_history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].error, "Enter a request URL.");
    EXPECT_FALSE(history[0].status.has_value());
    EXPECT_FALSE(history[0].elapsed_ms.has_value());

    auto task = dispatcher->wait_for_task();
    ASSERT_TRUE(task);
    task();
    ASSERT_FALSE(delivery_.outcome.has_value());
    EXPECT_EQ(delivery_.outcome.error(), "Enter a request URL.");
}

TEST_F(SendWorker, UnwritableHistoryIsReportedAndTheOutcomeStillArrives) {
    // A plain file where the data folder should be makes every append fail.
    const fs::path blocker = folder_ / "not-a-folder";
    std::ofstream(blocker) << "x";
    setenv("LOCALAPPDATA", blocker.c_str(), 1);
    const auto dispatcher = std::make_shared<HeldTasks>();

    testing::internal::CaptureStderr();
    send_worker(job(httpbin_server().url("/status/200"), dispatcher));
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(errors.starts_with("failed to save history: ")) << errors;
    EXPECT_TRUE(errors.ends_with(" (os error 20)\n")) << errors;
    auto task = dispatcher->wait_for_task();
    ASSERT_TRUE(task);
    task();
    ASSERT_TRUE(delivery_.outcome.has_value()) << delivery_.outcome.error();
    EXPECT_EQ(delivery_.outcome->status, 200);
}

TEST_F(SendWorker, RefusedPostIsDroppedSilentlyButLogged) {
    const auto closed = std::make_shared<HeldTasks>(false);
    testing::internal::CaptureStderr();
    send_worker(job(httpbin_server().url("/status/200"), closed));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(closed->queued(), 0u);
    EXPECT_EQ(delivery_.count, 0);
    EXPECT_EQ(read_history().size(), 1u);
}

}  // namespace
}  // namespace quorvel

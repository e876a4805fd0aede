/*
 * Checks that tasks handed to a DispatcherQueue run on the UI thread, in priority order, once its
 * event loop is processed, and that a worker thread gets an error in place of a queue or a
 * property value. Tests that start a worker join it before reading what it wrote, so the shared
 * locals need no lock. Queued tasks run inside testing::process_events(), on the test's own
 * thread.
 */
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <thread>

#include "test_support.h"

namespace quorvel::platform {
namespace {

class DispatcherQueueTest : public PlatformTest {};

TEST_F(DispatcherQueueTest, TasksFromAWorkerRunOnTheUiThreadInOrder) {
    auto queue = value_of(DispatcherQueue::GetForCurrentThread());
    ASSERT_NE(queue, nullptr);
    std::vector<int> ran;
    bool all_on_ui_thread = true;
    const std::thread::id ui = std::this_thread::get_id();
    std::shared_ptr<Dispatcher> dispatcher = queue;
    std::thread worker([&ran, &all_on_ui_thread, ui, dispatcher] {
        for (int i = 0; i < 3; ++i) {
            // i is copied because the task runs after the loop has ended; ran and all_on_ui_thread
            // are references, which hold because the tasks run before the test returns.
            EXPECT_TRUE(dispatcher->try_enqueue([&ran, &all_on_ui_thread, ui, i] {
                all_on_ui_thread = all_on_ui_thread && std::this_thread::get_id() == ui;
                ran.push_back(i);
            }));
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty());  // nothing runs until the loop does
    testing::process_events();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(all_on_ui_thread);
}

TEST_F(DispatcherQueueTest, LowTasksRunAfterNormalOnesQueuedLater) {
    auto queue = value_of(DispatcherQueue::GetForCurrentThread());
    ASSERT_NE(queue, nullptr);
    std::vector<int> ran;
    ASSERT_TRUE(queue->TryEnqueue(DispatcherQueuePriority::Low, [&ran] { ran.push_back(0); }));
    ASSERT_TRUE(queue->TryEnqueue([&ran] { ran.push_back(1); }));
    ASSERT_TRUE(queue->TryEnqueue(DispatcherQueuePriority::Low, [&ran] { ran.push_back(2); }));
    ASSERT_TRUE(queue->TryEnqueue(DispatcherQueuePriority::Normal, [&ran] { ran.push_back(3); }));
    testing::process_events();
    // Queued as Low 0, default 1, Low 2, Normal 3. The default counts as Normal, so 1 and 3 go
    // first, and each priority keeps its own order.
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(DispatcherQueueTest, OnlyTheUiThreadHasAQueue) {
    Result<std::shared_ptr<DispatcherQueue>> from_worker = std::unexpected(Error{});
    std::thread worker([&] { from_worker = DispatcherQueue::GetForCurrentThread(); });
    worker.join();
    ASSERT_FALSE(from_worker.has_value());
    EXPECT_EQ(from_worker.error().code, wrong_thread_code);
}

TEST_F(DispatcherQueueTest, HandleCallsFromAWorkerAreRefused) {
    auto root = load_as<Grid>(
        R"(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml"/>)");
    // Starts as a value, so the check below passes only if the worker's call replaced it with an
    // error.
    Result<platform::Visibility> seen = platform::Visibility::Visible;
    std::thread worker([&] { seen = root.Visibility(); });
    worker.join();
    ASSERT_FALSE(seen.has_value());
    EXPECT_EQ(seen.error().code, wrong_thread_code);
}

}  // namespace
}  // namespace quorvel::platform

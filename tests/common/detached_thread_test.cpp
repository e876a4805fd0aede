// start_detached: the work runs on a thread of its own, or a refused start is an error and the
// work is dropped unrun before the call returns.
#include "common/detached_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <system_error>
#include <thread>

namespace quorvel {
namespace {

TEST(DetachedThread, RunsTheWorkOnAThreadOfItsOwn) {
    std::promise<std::thread::id> ran;
    std::future<std::thread::id> ran_on = ran.get_future();
    const Status started = start_detached([&ran] { ran.set_value(std::this_thread::get_id()); });
    ASSERT_TRUE(started) << started.error().message;
    EXPECT_NE(ran_on.get(), std::this_thread::get_id());
}

void refuse_thread(std::move_only_function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TEST(DetachedThread, ARefusedStartIsAnErrorAndTheWorkIsDroppedUnrun) {
    const ThreadStart system_start = replace_thread_start(refuse_thread);
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    const Status started = start_detached([held = std::move(held)] { ++*held; });
    replace_thread_start(system_start);

    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(),
              make_error("could not start a thread (Resource temporarily unavailable)"));
    EXPECT_TRUE(watch.expired());  // the work is gone with what it held
}

}  // namespace
}  // namespace quorvel

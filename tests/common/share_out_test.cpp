// share_out over the kept helpers: every share runs once whatever the number of threads, the
// helpers stay between calls and really share, several callers and nested calls are served,
// and the program ends with no helper left running.
#include "common/share_out.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <expected>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/error.h"
#include "common/work_pool.h"

namespace quorvel {
namespace {

// The threads of this process now, the sanitizers' own included.
std::size_t running_threads() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// Shares 0..count-1 on `threads` threads; each share counts its runs and writes its own value.
std::vector<int> shared_results(std::size_t count, unsigned threads) {
    std::vector<std::atomic<int>> runs(count);
    std::vector<int> results(count, -1);
    share_out(count, threads, [&](std::size_t i) {
        ++runs[i];
        results[i] = static_cast<int>(i * i % 97);
    });
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(runs[i].load(), 1) << "share " << i;
    }
    return results;
}

TEST(ShareOut, EveryShareRunsOnceWithTheResultsOfOneThread) {
    for (const std::size_t count : {0UZ, 1UZ, 2UZ, 3UZ, 7UZ, 8UZ, 9UZ, 100UZ, 4097UZ}) {
        const std::vector<int> alone = shared_results(count, 1);
        for (const unsigned threads : {2U, 3U, 8U, 64U}) {
            SCOPED_TRACE("count " + std::to_string(count) + ", threads " + std::to_string(threads));
            EXPECT_EQ(shared_results(count, threads), alone);
        }
    }
}

TEST(ShareOut, FailuresComeBackAsValuesInTheirShares) {
    constexpr std::size_t count = 300;
    std::vector<std::expected<std::size_t, Error>> outcomes(count);
    share_out(count, 8, [&outcomes](std::size_t i) {
        outcomes[i] = i % 7 == 3 ? std::expected<std::size_t, Error>(
                                       std::unexpected(make_error("share " + std::to_string(i))))
                                 : std::expected<std::size_t, Error>(i * 2);
    });
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        if (i % 7 == 3) {
            ASSERT_FALSE(outcomes[i]);
            EXPECT_EQ(outcomes[i].error(), make_error("share " + std::to_string(i)));
        } else {
            EXPECT_EQ(outcomes[i], i * 2);
        }
    }
}

TEST(ShareOut, HelpersAreKeptBetweenCallsAndTakeShares) {
    if (allowed_cores() < 2) {
        GTEST_SKIP() << "one core: no helper is kept";
    }
    // Two shares that each wait a while for the other: both run at once only when a helper
    // takes one. The helpers of a new pool may not be waiting yet when the first call comes (on
    // a loaded machine), so the call is tried again until they are; a share never waits forever.
    std::set<std::thread::id> seen;
    for (int attempt = 0; attempt < 50 && seen.size() < 2; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt == 0 ? 0 : 20));
        std::atomic<int> started{0};
        std::mutex seen_lock;
        seen.clear();
        share_out(2, 2, [&](std::size_t) {
            ++started;
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            while (started.load() < 2 && std::chrono::steady_clock::now() < give_up) {
                std::this_thread::yield();
            }
            const std::lock_guard held(seen_lock);
            seen.insert(std::this_thread::get_id());
        });
    }
    EXPECT_EQ(seen.size(), 2U);
    EXPECT_TRUE(seen.contains(std::this_thread::get_id()));

    const unsigned helpers = work_pool::size();
    EXPECT_EQ(helpers, std::min(allowed_cores() - 1, 7U));
    const std::size_t threads = running_threads();
    for (int call = 0; call < 200; ++call) {
        shared_results(50, 8);
    }
    EXPECT_EQ(running_threads(), threads);
    EXPECT_EQ(work_pool::size(), helpers);
}

TEST(ShareOut, CallersOnSeveralThreadsAndNestedCallsAreAllServed) {
    const auto caller = [] {
        for (int call = 0; call < 100; ++call) {
            std::vector<std::atomic<int>> runs(40 * 30);
            share_out(40, 8, [&runs](std::size_t outer) {
                share_out(30, 4, [&runs, outer](std::size_t inner) { ++runs[outer * 30 + inner]; });
            });
            for (const std::atomic<int>& run : runs) {
                ASSERT_EQ(run.load(), 1);
            }
        }
    };
    std::jthread first(caller);
    std::jthread second(caller);
    caller();
}

// The helpers of a pool that has worked are gone before the statics made before it: a handler
// registered first runs after the pool's holder is destroyed. A joined thread may stay listed
// for a moment after its join returns, so the handler looks a few times.
std::size_t threads_before_the_pool = 0;

void check_no_helper_left() {
    for (int look = 0; look < 1000; ++look) {
        if (running_threads() == threads_before_the_pool) {
            std::_Exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::_Exit(3);
}

TEST(ShareOutDeathTest, TheProgramEndsWithNoHelperLeftRunning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A first thread, started and gone, so that ThreadSanitizer's own is counted.
            std::thread([] {}).join();
            threads_before_the_pool = running_threads();
            std::atexit(check_no_helper_left);
            shared_results(64, 8);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the helpers idle
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvel

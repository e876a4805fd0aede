#pragma once

// What the benchmarks of a real window wait with: the event loop run until a condition holds,
// or for a while, and the monotonic clock in nanoseconds (the clock the program's own
// timestamps use, so the two compare).

#include <time.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/testing.h"

namespace quorvel::bench {

inline std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Runs the event loop until `done`; the short sleeps keep the waiting from taking a core.
inline void run_until(const std::function<bool()>& done) {
    while (!done()) {
        platform::testing::process_events();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

inline void settle(std::chrono::milliseconds how_long) {
    const auto until = std::chrono::steady_clock::now() + how_long;
    run_until([&] { return std::chrono::steady_clock::now() >= until; });
}

}  // namespace quorvel::bench

#pragma once

#include <functional>

#include "common/error.h"

namespace quorvel {

// Runs `work` on a new thread that nobody joins or waits for. When the system refuses a thread
// it returns the Error "could not start a thread ({reason})" and `work` is destroyed unrun on
// the calling thread; every caller reports that error where its own failures go.
[[nodiscard]] Status start_detached(std::move_only_function<void()> work);

// How start_detached gets its thread: starts one running `work` and detaches it, or throws
// std::system_error as std::thread does when none can be started.
using ThreadStart = void (*)(std::move_only_function<void()> work);

// The seam for tests that need a thread start to fail: start_detached uses `start` from now on;
// returns the one it used before, to put back. Thread-safe.
ThreadStart replace_thread_start(ThreadStart start);

}  // namespace quorvel

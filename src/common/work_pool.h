#pragma once

#include <cstddef>

namespace quorvel {

// The cores this process may run on (its affinity mask: taskset, cgroup cpusets), at least 1.
[[nodiscard]] unsigned allowed_cores();

// The helpers share_out lends work to: one per allowed core but the caller's, at most 7, started
// on first use and kept idle between calls, so a keystroke pays a wake-up instead of a thread
// start. Joined when the program's statics are destroyed; a call after that runs on the caller.
namespace work_pool {

// One call's work: run(context, i) for each i the thread takes.
struct Work {
    void (*run)(void* context, std::size_t i) noexcept;
    void* context;
};

// Runs work for every i below count on the calling thread and on up to `helpers` idle helpers
// that can start at once, and returns when every i has run. A helper busy elsewhere is not
// waited for, so a call is never slower than running it all on the caller, bar a wake-up.
// Safe from several threads at once.
void run(std::size_t count, unsigned helpers, Work work);

// The helpers the pool holds now (0 before the first call that wants one, and after exit).
[[nodiscard]] unsigned size();

}  // namespace work_pool

}  // namespace quorvel

#pragma once

// How many threads of one kind are still running, so that the end of the program can wait for
// them (a send worker writing its history line, a history read that uses the secret codec).
// Every member may be called from any thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace quorvel {

class RunningCount {
  public:
    // One more is running.
    void start() {
        const std::lock_guard guard(lock_);
        ++count_;
    }

    // One fewer is running; wakes whoever waits.
    void end() {
        const std::lock_guard guard(lock_);
        --count_;
        changed_.notify_all();
    }

    // Waits until at most `running` remain, or `limit` has passed; true when they do.
    [[nodiscard]] bool wait_until_at_most(std::size_t running, std::chrono::milliseconds limit) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, limit, [this, running] { return count_ <= running; });
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::size_t count_ = 0;
};

}  // namespace quorvel

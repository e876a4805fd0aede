#pragma once

#include <functional>

namespace quorvel {

// Carries work from any thread to the thread that owns the queue (the UI thread).
// Worker threads hold one of these, never a widget.
class Dispatcher {
  public:
    virtual ~Dispatcher() = default;

    // Queues the task to run later on the owner thread. Returns false when it could not be
    // queued (the loop has ended); the task is then dropped without running. Thread-safe.
    [[nodiscard]] virtual bool try_enqueue(std::move_only_function<void()> task) = 0;
};

}  // namespace quorvel

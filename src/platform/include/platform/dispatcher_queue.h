#pragma once

// The UI thread's queue: worker threads post work that runs later on the UI thread.

#include <cstdint>
#include <memory>

#include "common/dispatcher.h"
#include "common/error.h"

namespace quorvel::platform {

// A low task runs after the normal ones queued before it, and after the next paint of any
// window (or a short while when nothing is painted), so that work nothing on screen waits
// for follows the paint.
enum class DispatcherQueuePriority : std::uint8_t { Normal, Low };

class DispatcherQueue final : public Dispatcher {
  public:
    // The queue of the calling thread; only the UI thread (the one that created the
    // Application) has one, other threads get wrong_thread_code.
    [[nodiscard]] static Result<std::shared_ptr<DispatcherQueue>> GetForCurrentThread();

    // Thread-safe. Queues the task into the UI thread's event loop; false (task dropped) once
    // the loop is quitting (Application::Run returns) or the application is gone.
    [[nodiscard]] bool try_enqueue(std::move_only_function<void()> task) override;
    // The same, under the name the screens use.
    [[nodiscard]] bool TryEnqueue(std::move_only_function<void()> task) {
        return try_enqueue(std::move(task));
    }
    [[nodiscard]] bool TryEnqueue(DispatcherQueuePriority priority,
                                  std::move_only_function<void()> task);

    struct State;
    explicit DispatcherQueue(std::shared_ptr<State> state) : state_(std::move(state)) {}

  private:
    std::shared_ptr<State> state_;
};

}  // namespace quorvel::platform

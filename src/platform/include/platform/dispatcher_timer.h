#pragma once

// A timer on the UI thread: its Tick handler runs there, from the event loop, once the interval
// has passed after Start (again every interval when it repeats).

#include <chrono>
#include <functional>
#include <memory>

#include "common/error.h"

namespace quorvel::platform {

class DispatcherQueueTimer {
  public:
    // A stopped timer of the UI thread; other threads get wrong_thread_code. It stops for good
    // when the application ends; the last copy of the handle deletes it.
    [[nodiscard]] static Result<DispatcherQueueTimer> Create();

    void Interval(std::chrono::milliseconds interval) const;
    // Off by default: a started timer ticks once and stops.
    void IsRepeating(bool repeating) const;
    // The handler runs on the UI thread; it may start or stop the timer.
    void Tick(std::function<void()> handler) const;
    // Starts the interval anew, also when the timer runs.
    void Start() const;
    void Stop() const;
    [[nodiscard]] bool IsRunning() const;

    struct State;
    explicit DispatcherQueueTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}

  private:
    std::shared_ptr<State> state_;
};

}  // namespace quorvel::platform

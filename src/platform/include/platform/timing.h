#pragma once

// Measuring the user interface from a benchmark (library quorvel_platform_testing, never linked
// into the program): when a window has painted, and how long the UI thread went without
// running its timers.

#include <chrono>
#include <functional>
#include <memory>

#include "platform/window.h"

namespace quorvel::platform::testing {

// Runs `done` once, on the UI thread, right after the next paint of any part of the window has
// been drawn (the first event-loop turn after that paint pass). With `when`, paints that start
// while it is false do not count: a change and its paint can both fall within one event-loop
// turn, before a caller polling for the change could arm the watch.
[[nodiscard]] Status after_next_paint(const Window& window, std::function<void()> done,
                                      std::function<bool()> when = {});

// Runs the events pending now as the program's event loop would; unlike process_events it
// hurries no low task of the dispatcher queue past the next paint.
void run_event_loop_turn();

// A timer on the UI thread firing every `interval`; longest_gap is the longest time between
// two of its runs (or since start), i.e. the longest stretch the UI thread was busy.
class Heartbeat {
  public:
    explicit Heartbeat(std::chrono::milliseconds interval);
    ~Heartbeat();
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    [[nodiscard]] std::chrono::nanoseconds longest_gap() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quorvel::platform::testing

#pragma once

// Inside the platform library: the low tasks of the UI thread's queue wait for the next paint.

namespace quorvel::platform::detail {

// Queues the tasks waiting for a paint now, behind the pending events (tests, which have no
// paint to wait for).
void release_tasks_waiting_for_paint();

}  // namespace quorvel::platform::detail

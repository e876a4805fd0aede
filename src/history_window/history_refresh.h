#pragma once

// Rebuilding the open history window from its lists and the search text.

#include <cstdint>

#include "common/error.h"
#include "history_window/history_search.h"

namespace quorvel {

// Rebuilds the rows of the current page for the search text (at most 500), selects the first
// row, and sets the placeholder, the action label and state and the summary. The search text
// is never changed. Nothing when no window is open; the first failing step is returned.
[[nodiscard]] Status refresh_history_window();

// The same with the rows of the search given instead of searched for: the last refresh's,
// moved on by what changed since (an entry listed). Nothing given: searched for.
[[nodiscard]] Status refresh_history_window_with(const ShownRows* known);

// The clock the History page's day headers are reckoned by, in Unix seconds: the system clock,
// unless a test sets another; nullptr gives the system clock back. UI thread.
void set_day_header_clock(std::int64_t (*now)());

}  // namespace quorvel

#pragma once

// Rebuilding the open history window from its lists and the search text.

#include "common/error.h"

namespace quorvel {

// Rebuilds the rows of the current page for the search text (at most 500), selects the first
// row, and sets the placeholder, the action label and state and the summary. The search text
// is never changed. Nothing when no window is open; the first failing step is returned.
[[nodiscard]] Status refresh_history_window();

}  // namespace quorvel

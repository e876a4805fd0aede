#pragma once

// The history window's commands, whose window comes next. Each has its final signature, does
// nothing yet and succeeds, so the History button and the favorites prompt are wired already.

#include "common/error.h"

namespace quorvel {

// Not yet built: opens nothing.
[[nodiscard]] Status open_history_window();
// Nothing to close while there is no history window.
void close_history_window();
// Nothing to refresh while there is no history window.
void reload_favorites();

}  // namespace quorvel

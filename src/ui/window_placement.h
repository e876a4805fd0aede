#pragma once

#include "platform/platform.h"

namespace quorvel {

// Writes the window's placement to window.json; a failure is one line on stderr. Nothing when
// the placement cannot be read.
void save_window_state(const platform::Window& window);

// Applies the placement saved in window.json, or maximized when there is no usable one. Called
// before the window is first shown.
void restore_window_state(const platform::Window& window);

}  // namespace quorvel

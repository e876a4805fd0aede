#pragma once

// The program's icon on each of its windows.

#include "platform/platform.h"

namespace quorvel {

// Gives the window the program's icon in all its sizes; failures are ignored.
void set_window_icon(const platform::Window& window);

}  // namespace quorvel

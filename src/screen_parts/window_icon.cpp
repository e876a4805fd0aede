/*
 * Forwards to the window's own icon call and discards its result.
 */
#include "screen_parts/window_icon.h"

namespace quorvel {

void set_window_icon(const platform::Window& window) {
    static_cast<void>(window.UseProgramIcon());
}

}  // namespace quorvel

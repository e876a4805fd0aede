#pragma once

// The File menu's cookie commands: the "Keep cookies" check item.

#include "common/error.h"

namespace quorvel {

// Turns the Keep cookies switch over and shows its mark on the menu item.
[[nodiscard]] Status flip_keep_cookies();

// Shows the switch's state as the Keep cookies item's check mark (a check item from now on).
[[nodiscard]] Status show_keep_cookies_mark();

}  // namespace quorvel

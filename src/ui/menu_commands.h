#pragma once

#include <cstdint>

#include "common/error.h"

namespace quorvel {

// Runs a window menu command (a MenuCommand number): new, duplicate and close requests, the
// close commands for several tabs, exit, help, About, cancelling the current tab's send and
// reopening the tab closed last, the Keep cookies switch and the Cookies window.
// Commands on the current tab do nothing when no tab is selected; an unknown number does nothing.
[[nodiscard]] Status run_menu_command(std::uint8_t command);

}  // namespace quorvel

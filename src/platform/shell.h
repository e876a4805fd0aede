#pragma once

#include <string_view>

#include "common/error.h"

namespace quorvel::platform {

// Opens a web address in the desktop's default browser. Fails (generic_failure_code) with
// "Could not open {address}: not a valid web address." or
// "Could not open {address}: no application is set up to open it."
[[nodiscard]] Status open_web_address(std::string_view address);

}  // namespace quorvel::platform

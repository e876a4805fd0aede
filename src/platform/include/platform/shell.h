#pragma once

#include <functional>
#include <string_view>

#include "common/error.h"

namespace quorvel::platform {

// Opens a web address in the desktop's default browser. Fails (generic_failure_code) with
// "Could not open {address}: not a valid web address." or
// "Could not open {address}: no application is set up to open it."
[[nodiscard]] Status open_web_address(std::string_view address);

// Starts the desktop's opener ("xdg-open", found on PATH) for a web address and returns without
// waiting for it: an opener may stay until the browser it started closes. Fails
// (generic_failure_code) when no opener could be started. Otherwise `finished` runs later on the
// UI thread with the opener's exit status, or -1 when it crashed. An opener still running when
// the program ends is left running.
[[nodiscard]] Status start_web_opener(std::string_view address,
                                      std::function<void(int exit_status)> finished);

}  // namespace quorvel::platform

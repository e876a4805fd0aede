#pragma once

// The desktop's clipboard, as plain UTF-8 text.

#include <string>
#include <string_view>

#include "common/error.h"

namespace quorvel::platform {

// Puts the text on the clipboard (not in the X11 selection). Fails
// (invalid_argument_code) before the application exists.
[[nodiscard]] Status set_clipboard_text(std::string_view text);

// The clipboard's text, empty when it holds none. Fails (invalid_argument_code) before the
// application exists.
[[nodiscard]] Result<std::string> clipboard_text();

}  // namespace quorvel::platform

#pragma once

// Pretty-printing a request body in place (the body page's Format command): only the white
// space between tokens changes, so members keep their order and every string and number its
// exact spelling ("1.50", "\u00e9" and a 30-digit integer stay as typed).

#include <expected>
#include <string>
#include <string_view>

#include "ui/json_check.h"

namespace quorvel {

// The indented layout of the response view (two spaces a level, one member or element a line,
// ": " after names, "{}" and "[]" for empty containers, no final line break) of the one JSON
// value in `text`, or the fault that makes it not JSON (check_json).
[[nodiscard]] std::expected<std::u16string, JsonFault> reindent_json(std::u16string_view text);

}  // namespace quorvel

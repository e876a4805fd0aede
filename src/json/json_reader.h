#pragma once

#include <string_view>

#include "common/error.h"
#include "json/json_value.h"

namespace quorvel {

// One whole JSON text as a value: strict RFC 8259 (no comments, no trailing commas, no
// leading zeros), valid UTF-8 only, no lone surrogate escapes, at most json_max_depth levels,
// only white space after the value. The error message ends in " at line {} column {}".
[[nodiscard]] Result<JsonValue> parse_json(std::string_view text);

}  // namespace quorvel

#pragma once

#include <string>
#include <string_view>

#include "json/json_value.h"

namespace quorvel {

// Compact: no white space between tokens. Indented: two spaces per level, one member or
// element per line, ": " after member names, "[]" and "{}" for empty containers.
enum class JsonLayout { Compact, Indented };

// The value as JSON text; members in their stored order, no final line feed.
[[nodiscard]] std::string write_json(const JsonValue& value, JsonLayout layout);

// Appends text as a JSON string: quotation mark and backslash escaped, \b \f \n \r \t,
// other bytes below 0x20 as \u00xx (lowercase hex), everything else (also "/") as itself.
// The result is always valid UTF-8: each maximal invalid byte sequence becomes one U+FFFD,
// so that one bad text can never make the whole file it lands in unreadable.
void append_json_string(std::string& out, std::string_view text);

// Appends the shortest digits that read back to d. Zero and magnitudes from 1e-5 up to
// below 1e16 are plain decimals that always show a point (0.00001, 100.0, 1.5,
// 9999999999999998.0); others use an exponent without "+" or leading zeros (1e16, 2.5e-7,
// 5e-324). Non-finite values, which JSON cannot hold, are written as null.
void append_json_double(std::string& out, double d);

}  // namespace quorvel

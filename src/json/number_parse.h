#pragma once

#include <cstddef>

#include "json/json_cursor.h"

// Number grammar and conversion shared by the JSON readers; not part of the module's interface.
namespace quorvel::json_detail {

enum class NumberScan { Ok, Invalid, OutOfRange };

// The length of the RFC 8259 number at [p, end) (0 when there is none); integer is set
// when it has neither fraction nor exponent, exponent when it has one. The byte after it
// is not checked.
[[nodiscard]] std::size_t scan_number_syntax(const char* p, const char* end, bool& integer,
                                             bool* exponent = nullptr);

// Converts a syntactically valid number: integers that fit 64 bits signed or unsigned stay
// integers, every other number becomes the nearest double (tiny ones become zero);
// OutOfRange when the magnitude exceeds the largest double.
[[nodiscard]] NumberScan convert_number(std::string_view text, bool integer, JsonNumber& out);

}  // namespace quorvel::json_detail

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Byte-level helpers shared by the JSON readers; not part of the module's interface.
namespace quorvel::json_detail {

// The first byte in [p, end) that needs a closer look inside a string: '"', '\\',
// a control byte below 0x20 or a non-ASCII byte. Returns end when there is none.
[[nodiscard]] const char* find_string_special(const char* p, const char* end);

// The length of the well-formed UTF-8 sequence that starts at p (whose lead byte is
// non-ASCII), or 0 when the bytes there are not well-formed UTF-8.
[[nodiscard]] std::size_t utf8_sequence_length(const char* p, const char* end);

// Appends the UTF-8 form of a Unicode scalar value.
void append_utf8(std::string& out, std::uint32_t code_point);

// The value of four hexadecimal digits at p (p + 4 <= end is the caller's), or -1.
[[nodiscard]] int parse_hex4(const char* p);

}  // namespace quorvel::json_detail

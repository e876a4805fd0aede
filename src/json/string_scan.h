#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

namespace quorvel::json_detail {

// The first '"' or '\\' in [p, end), or end.
[[nodiscard]] const char* find_quote_or_backslash(const char* p, const char* end);

// Appends the decoded form of a string's content (between its quotation marks) whose
// escapes are already known to be valid.
void decode_valid_escapes(std::string_view raw, std::string& out);

// Checks the string whose opening quotation mark is at p: escapes, surrogate pairs, UTF-8,
// no control bytes. Returns the position after the closing quotation mark or nullptr;
// escaped tells whether the content holds a backslash.
[[nodiscard]] const char* check_string(const char* p, const char* end, bool& escaped);

}  // namespace quorvel::json_detail

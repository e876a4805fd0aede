#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The text without leading and trailing characters that have the Unicode White_Space property.
// Invalid UTF-8 is never White_Space, so it is kept. Returns a view into the argument.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);
[[nodiscard]] std::string_view trim_white_space_end(std::string_view text);

// True when the text is empty or holds only White_Space characters.
[[nodiscard]] bool is_blank(std::string_view text);

// Full Unicode lower-case mapping (root locale, so "İ" becomes "i̇" and "ẞ" becomes "ß").
// The argument must be valid UTF-8; invalid sequences are replaced by U+FFFD first.
[[nodiscard]] std::string to_lower_full(std::string_view text);

// ASCII-only case-insensitive comparison, as for HTTP header names.
[[nodiscard]] bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace quorvel

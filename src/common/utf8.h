#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// The length of the longest prefix of bytes that is well-formed UTF-8 (no surrogates,
// no overlong forms, nothing above U+10FFFF). Equal to bytes.size() for valid text.
[[nodiscard]] std::size_t valid_utf8_prefix(std::string_view bytes);

[[nodiscard]] inline bool is_valid_utf8(std::string_view bytes) {
    return valid_utf8_prefix(bytes) == bytes.size();
}

// The bytes decoded as UTF-8 with every maximal invalid subsequence replaced by one U+FFFD,
// as the Unicode standard recommends. Valid input is returned unchanged.
[[nodiscard]] std::string decode_utf8_lossy(std::string_view bytes);

// Appends the lossy decoding of bytes to out; lets callers reuse a buffer they already own.
void append_utf8_lossy(std::string& out, std::string_view bytes);

}  // namespace quorvel

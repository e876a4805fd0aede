#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// The position of the first occurrence of needle in haystack at or after from, or npos; the
// same answer as haystack.find(needle, from). Built for scanning tens of megabytes per
// keystroke: it tests sixteen positions at a time on the needle's first and last byte and
// compares the rest only where both agree.
[[nodiscard]] std::size_t find_substring(std::string_view haystack, std::string_view needle,
                                         std::size_t from);

}  // namespace quorvel

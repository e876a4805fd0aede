#pragma once

// Where a search's key shows in the texts of a row, for the row to highlight it.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

// [start, start + length) of a text.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;

    bool operator==(const TextSpan&) const = default;
};

// Where the key (as normalize_query gives it) occurs in the text as a search compares them, the
// text lower-cased: byte ranges of the text itself, each covering whole characters, in order and
// apart. None for an empty key.
[[nodiscard]] std::vector<TextSpan> match_highlights(std::string_view text, std::string_view key);

// The same ranges of the text counted in UTF-16 units, as the platform counts characters.
[[nodiscard]] std::vector<TextSpan> utf16_spans(std::string_view text,
                                                std::span<const TextSpan> byte_spans);

}  // namespace quorvel

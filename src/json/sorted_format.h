#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The text as one JSON value rewritten in the indented layout, with the members of every
// object sorted by name (byte order of their UTF-8), only the last of equal names kept,
// strings escaped and numbers written as write_json does, except that an integer keeps its
// own text ("-0" stays "-0"). Empty when the text is not one valid JSON value within
// json_max_depth levels (or is over 2 GiB).
[[nodiscard]] std::optional<std::string> format_json_sorted(std::string_view text);

// The start of format_json_sorted's rewrite, for a caller that shows only so much of it.
struct SortedPrefix {
    std::string text;       // the first `budget` bytes of the rewrite, or all of it when shorter
    bool complete = false;  // the rewrite has no more than `budget` bytes

    bool operator==(const SortedPrefix&) const = default;
};

// The first `budget` bytes of format_json_sorted(text), empty exactly when that is. The whole
// text is still checked; only the writing stops at the budget.
[[nodiscard]] std::optional<SortedPrefix> format_json_sorted_prefix(std::string_view text,
                                                                    std::size_t budget);

}  // namespace quorvel

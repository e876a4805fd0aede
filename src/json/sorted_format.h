#pragma once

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

}  // namespace quorvel

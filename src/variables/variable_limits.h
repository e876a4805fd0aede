#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// How deep variables may hold references to further variables: deep enough for any layering
// a person builds by hand, shallow enough that a runaway chain is reported at once.
inline constexpr std::size_t variable_nesting_limit = 16;

// What stands in for a secret value wherever it is shown rather than sent.
inline constexpr std::string_view masked_secret = "\u2022\u2022\u2022\u2022\u2022\u2022";

}  // namespace quorvel

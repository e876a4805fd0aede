#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Appends the text to out as to_lower_full gives it, ASCII text without a temporary (nearly
// all of a history is ASCII). Whatever out's size and capacity, out ends as its old bytes and
// then exactly the lowered text.
void append_lowered(std::string& out, std::string_view text);

}  // namespace quorvel

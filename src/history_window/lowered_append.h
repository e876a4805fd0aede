#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/unicode_text.h"

namespace quorvel {

// Appends the text to out as to_lower_full gives it, ASCII text without a temporary (nearly
// all of a history is ASCII). Whatever out's size and capacity, out ends as its old bytes and
// then exactly the lowered text. Inline: the index build calls it for every text it holds.
inline void append_lowered(std::string& out, std::string_view text) {
    // Both loops are branch-free so that they run on vectors.
    unsigned char seen = 0;
    for (const char c : text) {
        seen |= static_cast<unsigned char>(c);
    }
    if (seen >= 0x80) {
        out += to_lower_full(text);
        return;
    }
    // The size resize_and_overwrite hands its operation is not used: when the string has to
    // grow, libstdc++ 12 passes the grown capacity instead of the size asked for, and writing
    // up to that would leave stale heap bytes between the old text and the new.
    const std::size_t at = out.size();
    out.resize_and_overwrite(at + text.size(), [at, &text](char* data, std::size_t) {
        char* to = data + at;
        for (const char c : text) {
            const bool upper = static_cast<unsigned char>(c - 'A') < 26;
            *to++ = static_cast<char>(c + (upper ? 'a' - 'A' : 0));
        }
        return at + text.size();
    });
}

}  // namespace quorvel

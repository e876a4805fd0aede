#pragma once

#include <cstddef>

namespace quorvel {

// Deepest nesting of arrays and objects any reader accepts; one more level is an error.
// Bounds the reader's recursion and the work an attacker-sized body can cause.
inline constexpr std::size_t json_max_depth = 128;

}  // namespace quorvel

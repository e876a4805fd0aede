#pragma once

#include <cstddef>

namespace quorvel {

// The most the program reads of each data file, so that a huge or endless file (a link to
// /dev/zero, a file grown by mistake) cannot take all memory. Generous for what the program
// writes: a favorite or history entry holds a whole request body.
inline constexpr std::size_t window_state_file_limit = 64 * 1024;         // bytes; five numbers
inline constexpr std::size_t favorites_file_limit = 256 * 1024 * 1024;    // bytes of the file
inline constexpr std::size_t session_file_limit = 256 * 1024 * 1024;      // bytes of the file
inline constexpr std::size_t environments_file_limit = 64 * 1024 * 1024;  // bytes of the file
inline constexpr std::size_t history_line_limit = 256 * 1024 * 1024;      // bytes of one line

}  // namespace quorvel

#pragma once

#include <cstddef>

namespace quorvel {

// The most a data option's "@file" may hold: the largest body the body box is meant to carry.
inline constexpr std::size_t data_file_limit = 52'428'800;

// libcurl's command-line tool asks for "100-continue" on bodies above this size; a copied
// command switches that off, as the program's own send does.
inline constexpr std::size_t curl_expect_threshold = 1024 * 1024;

}  // namespace quorvel

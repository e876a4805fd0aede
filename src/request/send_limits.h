#pragma once

#include <chrono>
#include <cstddef>

namespace quorvel {

// The bounds of one send. Every unbounded input of the exchange is capped here.
inline constexpr std::chrono::milliseconds exchange_time_limit{60'000};  // whole exchange
inline constexpr std::size_t response_body_limit = 52'428'800;           // decoded bytes
inline constexpr std::size_t response_head_limit = 64 * 1024;            // bytes of one head
inline constexpr int redirect_limit = 10;                                // in a row
// libcurl builds the request line and header lines in one buffer of at most this size.
inline constexpr std::size_t request_head_limit = 1024 * 1024;

// The limits send_request applies. The program always uses the defaults; tests pass smaller
// ones so that no test waits a minute or downloads 50 MiB more than once.
struct SendLimits {
    // For a request whose timeout setting is the default; any other timeout is its own.
    std::chrono::milliseconds time = exchange_time_limit;
    std::size_t body = response_body_limit;
};

}  // namespace quorvel

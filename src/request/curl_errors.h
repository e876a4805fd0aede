#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace quorvel {

// What was known about the exchange when the transfer failed.
struct TransferState {
    bool head_received = false;  // the final head was in, so the body was being read
};

// The error text of a failed transfer: "host not found", "connection failed", "timeout: global",
// "protocol: {}", "{TLS library}: {}", "invalid proxy url", "CONNECT proxy failed: {}",
// "failed to read response body: {}", "io: {}" or "other: {}", with libcurl's detailed message
// (detail) in the slots. (libcurl decodes no content coding here: the capture does.)
[[nodiscard]] std::string describe_transfer_failure(CURLcode code, std::string_view detail,
                                                    const TransferState& state);

}  // namespace quorvel

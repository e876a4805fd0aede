#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "request/outgoing_request.h"

namespace quorvel {

// The first fault that makes the request unsendable, checked before anything reaches the HTTP
// library (which would send a CR or LF inside a value as a second header line):
// "invalid HTTP method", "bad uri: {}" (a URL that no request head of the client can hold),
// "invalid uri character" (a control, space, non-ASCII byte, or < > \), "invalid HTTP header
// name" (not a token), "failed to parse header value" (a control character other than tab).
// Nothing when the request may be sent.
[[nodiscard]] std::optional<std::string> find_request_fault(std::string_view method,
                                                            std::string_view url,
                                                            std::span<const NameValue> headers);

}  // namespace quorvel

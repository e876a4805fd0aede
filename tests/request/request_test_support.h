#pragma once

#include <ostream>
#include <string>

#include "request/outgoing_request.h"

namespace quorvel {

// Readable failure messages for pairs in test assertions.
inline void PrintTo(const NameValue& pair, std::ostream* out) {
    *out << "{\"" << pair.name << "\", \"" << pair.value << "\"}";
}

// A request of the method to the URL, with no parameters, headers or body.
inline OutgoingRequest request_to(std::string url, std::string method = "GET") {
    OutgoingRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    return request;
}

}  // namespace quorvel

#pragma once

#include <ostream>
#include <string>

#include "request/outgoing_request.h"

namespace quorvel {

// Readable failure messages for pairs in test assertions.
inline void PrintTo(const NameValue& pair, std::ostream* out) {
    *out << "{\"" << pair.name << "\", \"" << pair.value << "\"}";
}

// "hello" as one gzip member, with its 8-byte trailer (CRC-32, then length) at the end.
inline const std::string gzip_hello = [] {
    using namespace std::string_literals;
    return "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\xc9\xc9\x07\x00\x86\xa6\x10\x36\x05\x00\x00\x00"s;
}();

// A request of the method to the URL, with no parameters, headers or body.
inline OutgoingRequest request_to(std::string url, std::string method = "GET") {
    OutgoingRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    return request;
}

}  // namespace quorvel

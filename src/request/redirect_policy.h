#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "request/outgoing_request.h"

namespace quorvel {

// True for the statuses whose Location is followed: 301, 302, 303, 307 and 308.
[[nodiscard]] bool is_followed_redirect(std::uint16_t status);

// One hop of a send: what goes to the server at the current URL.
struct HopRequest {
    std::string method;
    std::vector<NameValue> headers;
    std::optional<std::string> body;
    std::string api_key_header;  // empty when API-key authentication added no header
    StreamedBody streamed;       // read again from disk for every hop that sends it
};

// The request for the next hop after a followed redirect. 301/302 turn POST into GET and
// 303 turns every method but GET and HEAD into GET, dropping the body (sent or streamed) and its
// content headers; 307/308 repeat the request as it was. When the next hop goes to another origin
// (scheme, host or port), credentials (Authorization, Proxy-Authorization, the API-key
// header), cookies and a typed Host are dropped: the new host gets its own Host.
[[nodiscard]] HopRequest redirected_request(HopRequest hop, std::uint16_t status,
                                            bool cross_origin);

}  // namespace quorvel

#pragma once

#include <span>
#include <string_view>

#include "records/records.h"
#include "request/outgoing_request.h"

namespace quorvel {

// The request to send, from a tab's contents: enabled rows with a key, the cookie line merged
// into the first Cookie header (or appended), the authentication field replacing any typed one,
// and the body with its content type when the body type position is 1 or more (but not one of
// the streamed bodies, attach_streamed_body) and the text is not empty; api_key_header names the
// header an API key went into. The method must already have passed validate_method. Cannot fail.
[[nodiscard]] OutgoingRequest prepare_outgoing_request(
    std::string_view method, std::string_view url, std::span<const KeyValue> params,
    std::span<const KeyValue> headers, std::span<const KeyValue> cookies, const Auth& auth,
    int body_type_position, std::string_view body);

}  // namespace quorvel

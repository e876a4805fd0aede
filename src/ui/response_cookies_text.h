#pragma once

#include <span>
#include <string>

#include "request/outgoing_request.h"

namespace quorvel {

// The response card's "Cookies" page: the response's own Set-Cookie fields (names compared
// ignoring case), one cookie to a line as "name=value", its attributes after it on the next
// line indented by two spaces when it has any; "This response sets no cookies." when there are
// none. Pure.
[[nodiscard]] std::string format_response_cookies(std::span<const NameValue> headers);

}  // namespace quorvel

#pragma once

#include "request/outgoing_request.h"
#include "request/response_summary.h"
#include "request/send_limits.h"

namespace quorvel {

// Completes the URL, sends the request on a libcurl handle of its own (no connection, cookie
// or DNS cache outlives the call), follows up to 10 redirects and reads the whole response.
// Blocks until the exchange is over; every failure becomes the outcome's error text.
// The program always passes the default limits; tests pass smaller ones.
[[nodiscard]] SendOutcome send_request(const OutgoingRequest& request,
                                       const SendLimits& limits = {});

}  // namespace quorvel

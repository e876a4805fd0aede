#pragma once

#include <string>

#include "request/outgoing_request.h"
#include "request/response_summary.h"
#include "request/send_cancel.h"
#include "request/send_limits.h"

namespace quorvel {

// Completes the URL, sends the request on a libcurl handle of its own (no connection, cookie
// or DNS cache outlives the call) as request.settings say, follows up to 10 redirects unless
// they say not to, reads the whole response and records each hop's timing. Settings that cannot
// work (find_settings_fault) fail before anything is sent.
// Blocks until the exchange is over; every failure becomes the outcome's error text. Once
// `cancel` (optional, owned by the caller) is raised the transfer stops within
// cancel_check_interval at any stage, its connection is closed, and the error is
// cancelled_error. The program always passes the default limits; tests pass smaller ones.
// A failure in the transport also sets `failure_detail` (optional) to what the transport knew
// (failure_detail_line); it is left alone otherwise.
[[nodiscard]] SendOutcome send_request(const OutgoingRequest& request,
                                       const SendLimits& limits = {},
                                       const SendCancel* cancel = nullptr,
                                       std::string* failure_detail = nullptr);

}  // namespace quorvel

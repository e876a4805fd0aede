#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>
#include <vector>

#include "records/send_timing.h"
#include "request/redirect_policy.h"

namespace quorvel {

// The phases of the hop `easy` has just performed on `url`, as libcurl measured them.
[[nodiscard]] HopTiming measure_hop(CURL* easy, CURLU* url, std::uint16_t status,
                                    std::string_view method);

// The URL as the timing keeps it: scheme, host, port and path; the user info and the query are
// left out, as either may carry a credential.
[[nodiscard]] std::string timing_url(CURLU* url);

// True for "localhost", a name under ".localhost", 127.0.0.0/8 and ::1.
[[nodiscard]] bool is_loopback_host(std::string_view host);

// The credentials (header names in lower case) the next hop no longer carries.
[[nodiscard]] std::vector<std::string> dropped_credentials(const HopRequest& before,
                                                           const HopRequest& after);

// True when the hop sends credentials (an Authorization header, the API-key header or query
// parameter) in the clear: plain http to a host that is not this machine.
[[nodiscard]] bool sends_credentials_unencrypted(const HopRequest& hop, CURLU* url,
                                                 std::string_view api_key_param);

}  // namespace quorvel

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The proxy for a hop with the given (lower-case) scheme that libcurl's own environment
// lookup would miss: upper-case HTTP_PROXY for plain http when http_proxy is unset or empty
// (libcurl, too, reads an empty variable as unset). libcurl ignores HTTP_PROXY because CGI
// programs receive a request's "Proxy:" header in it ("httpoxy"); this program is no CGI
// program, but the variable is still ignored when REQUEST_METHOD is set, the sign of running
// under CGI. Nothing when libcurl's lookup (http_proxy, HTTPS_PROXY, ALL_PROXY in either case,
// NO_PROXY) already applies.
[[nodiscard]] std::optional<std::string> upper_case_http_proxy(std::string_view scheme);

}  // namespace quorvel

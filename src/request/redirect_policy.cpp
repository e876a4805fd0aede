/*
 * Derives the next hop's request from the last one in two independent steps: the status decides
 * whether method and body change, the origin decides which headers go. A cross-origin 303 after a
 * POST therefore loses both its body and its credentials.
 */
#include "request/redirect_policy.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "common/unicode_text.h"

namespace quorvel {
namespace {

void remove_named(std::vector<NameValue>& headers, std::span<const std::string_view> names) {
    std::erase_if(headers, [names](const NameValue& header) {
        return std::ranges::any_of(names, [&header](std::string_view name) {
            return equals_ignoring_ascii_case(header.name, name);
        });
    });
}

// Methods compare with their letter case, so "post" is repeated unchanged after a 302. PUT also
// survives a 302 but becomes GET after a 303.
bool becomes_get(std::string_view method, std::uint16_t status) {
    if (status == 301 || status == 302) {
        return method == "POST";
    }
    return status == 303 && method != "GET" && method != "HEAD";
}

}  // namespace

bool is_followed_redirect(std::uint16_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HopRequest redirected_request(HopRequest hop, std::uint16_t status, bool cross_origin) {
    if (becomes_get(hop.method, status)) {
        constexpr std::array<std::string_view, 6> body_headers = {
            "content-type",     "content-length",   "content-encoding",
            "content-language", "content-location", "transfer-encoding"};
        hop.method = "GET";
        hop.body.reset();
        // The payload may be in either member, so both are cleared.
        hop.streamed = {};
        remove_named(hop.headers, body_headers);
    }
    if (cross_origin) {
        // The last entry is a view into hop, so hop.api_key_header must stay unchanged until
        // remove_named returns.
        const std::array<std::string_view, 5> credentials = {
            "authorization", "cookie", "proxy-authorization", "host", hop.api_key_header};
        // An empty API-key name matches no header: names of sent headers are never empty.
        remove_named(hop.headers, credentials);
    }
    return hop;
}

}  // namespace quorvel

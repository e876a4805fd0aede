#include "request/hop_timing.h"

#include <algorithm>
#include <array>

#include "common/unicode_text.h"

namespace quorvel {
namespace {

std::uint64_t phase_end(CURL* easy, CURLINFO info) {
    curl_off_t micros = 0;
    if (curl_easy_getinfo(easy, info, &micros) != CURLE_OK || micros < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(micros);
}

std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK) {
        return {};
    }
    std::string copy(text);
    curl_free(text);
    return copy;
}

bool carries(const HopRequest& hop, std::string_view name) {
    return !name.empty() && std::ranges::any_of(hop.headers, [name](const NameValue& header) {
        return equals_ignoring_ascii_case(header.name, name);
    });
}

}  // namespace

HopTiming measure_hop(CURL* easy, CURLU* url, std::uint16_t status, std::string_view method) {
    HopTiming hop;
    hop.status = status;
    hop.method = std::string(method);
    hop.url = timing_url(url);
    hop.name_lookup_us = phase_end(easy, CURLINFO_NAMELOOKUP_TIME_T);
    hop.connect_us = phase_end(easy, CURLINFO_CONNECT_TIME_T);
    hop.tls_us = phase_end(easy, CURLINFO_APPCONNECT_TIME_T);
    hop.sent_us = phase_end(easy, CURLINFO_PRETRANSFER_TIME_T);
    hop.first_byte_us = phase_end(easy, CURLINFO_STARTTRANSFER_TIME_T);
    hop.total_us = phase_end(easy, CURLINFO_TOTAL_TIME_T);
    return hop;
}

std::string timing_url(CURLU* url) {
    std::string text = part(url, CURLUPART_SCHEME) + "://";
    const std::string host = part(url, CURLUPART_HOST);
    text += host;
    if (const std::string port = part(url, CURLUPART_PORT); !port.empty()) {
        text += ":" + port;
    }
    text += part(url, CURLUPART_PATH);
    return text;
}

bool is_loopback_host(std::string_view host) {
    if (equals_ignoring_ascii_case(host, "localhost") ||
        (host.size() > 10 &&
         equals_ignoring_ascii_case(host.substr(host.size() - 10), ".localhost"))) {
        return true;
    }
    return host.starts_with("127.") || host == "[::1]" || host == "::1";
}

std::vector<std::string> dropped_credentials(const HopRequest& before, const HopRequest& after) {
    std::vector<std::string> dropped;
    const std::array<std::string_view, 4> credentials = {"authorization", "proxy-authorization",
                                                         "cookie", before.api_key_header};
    for (std::string_view name : credentials) {
        if (carries(before, name) && !carries(after, name)) {
            std::string lower(name);
            std::ranges::transform(lower, lower.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            dropped.push_back(std::move(lower));
        }
    }
    return dropped;
}

bool sends_credentials_unencrypted(const HopRequest& hop, CURLU* url,
                                   std::string_view api_key_param) {
    if (part(url, CURLUPART_SCHEME) != "http" || is_loopback_host(part(url, CURLUPART_HOST))) {
        return false;
    }
    return carries(hop, "authorization") || carries(hop, hop.api_key_header) ||
           !api_key_param.empty();
}

}  // namespace quorvel

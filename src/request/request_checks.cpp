/*
 * Screens a request and returns the text of the first fault. The order is fixed, so a request with
 * several faults reports the earliest: method, URL length, URL characters, then each header's name
 * before its value.
 */
#include "request/request_checks.h"

#include <algorithm>
#include <string>

#include "request/method_check.h"
#include "request/send_limits.h"

namespace quorvel {
namespace {

bool is_uri_char(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    // Visible ASCII only. Quotation marks, braces, "|", "^" and "`" are kept because clients
    // commonly send them unencoded in queries and servers accept them.
    return byte > 0x20 && byte < 0x7F && ch != '<' && ch != '>' && ch != '\\';
}

// Bytes from 0x80 up pass, so UTF-8 text may stand in a value. The unsigned cast matters: as
// signed chars they would compare below 0x20 and be refused.
bool is_header_value_char(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return ch == '\t' || (byte >= 0x20 && byte != 0x7F);
}

}  // namespace

std::optional<std::string> find_request_fault(std::string_view method, std::string_view url,
                                              std::span<const NameValue> headers) {
    if (!is_http_token(method)) {
        return "invalid HTTP method";
    }
    if (url.size() > request_head_limit) {
        return "bad uri: the URL is longer than the limit of " +
               std::to_string(request_head_limit) + " bytes";
    }
    // all_of holds for an empty range, so an empty URL passes here; build_request_url is what
    // refuses blank input.
    if (!std::ranges::all_of(url, is_uri_char)) {
        return "invalid uri character";
    }
    for (const NameValue& header : headers) {
        if (!is_http_token(header.name)) {
            return "invalid HTTP header name";
        }
        if (!std::ranges::all_of(header.value, is_header_value_char)) {
            return "failed to parse header value";
        }
    }
    return std::nullopt;
}

}  // namespace quorvel

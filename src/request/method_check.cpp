/*
 * Checks text against the HTTP token characters; validate_method trims before it calls
 * is_http_token, so " GET " passes as "GET" while "GE T" is refused.
 */
#include "request/method_check.h"

#include <algorithm>

#include "common/unicode_text.h"

namespace quorvel {
namespace {

bool is_token_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    constexpr std::string_view separators_allowed = "!#$%&'*+-.^_`|~";
    // The view ends before the literal's terminating NUL, so a NUL byte is not found here and is
    // refused.
    return separators_allowed.find(c) != std::string_view::npos;
}

}  // namespace

bool is_http_token(std::string_view text) {
    // all_of is true for an empty range, so emptiness needs its own test.
    return !text.empty() && std::ranges::all_of(text, is_token_char);
}

Result<std::string> validate_method(std::string_view method) {
    const std::string_view trimmed = trim_white_space(method);
    if (trimmed.empty()) {
        return std::unexpected(make_error("Enter an HTTP method."));
    }
    if (!is_http_token(trimmed)) {
        // Built by appending: g++ 12 warns falsely (-Wrestrict) on the operator+ chain at -O3.
        std::string message = "\"";
        message.append(trimmed);
        message.append("\" is not a valid HTTP method (no spaces or separators allowed).");
        return std::unexpected(make_error(std::move(message)));
    }
    return std::string(trimmed);
}

}  // namespace quorvel

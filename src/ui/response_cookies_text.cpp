/*
 * Turns the Set-Cookie fields among a response's headers into plain text, splitting each value at
 * its first semicolon into the cookie and its attributes.
 */
#include "ui/response_cookies_text.h"

#include "common/unicode_text.h"

namespace quorvel {

std::string format_response_cookies(std::span<const NameValue> headers) {
    std::string text;
    for (const NameValue& header : headers) {
        if (!equals_ignoring_ascii_case(header.name, "set-cookie")) {
            continue;
        }
        const std::string_view value = header.value;
        const std::size_t semicolon = value.find(';');
        // Without a semicolon the count is npos, so substr takes the whole value. "a=1; Path=/"
        // gives "a=1", then "  Path=/".
        text += trim_white_space(value.substr(0, semicolon));
        text += '\n';
        if (semicolon != std::string_view::npos) {
            if (const std::string_view attributes = trim_white_space(value.substr(semicolon + 1));
                !attributes.empty()) {
                text += "  ";
                text += attributes;
                text += '\n';
            }
        }
    }
    return text.empty() ? std::string("This response sets no cookies.") : text;
}

}  // namespace quorvel

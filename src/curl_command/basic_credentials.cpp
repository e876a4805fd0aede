/*
 * Turns the Base64 text of a Basic header back into a user name and password. The decoder is
 * lenient about padding and leftover bits; strictness comes afterwards, when the bytes are encoded
 * again and compared with the input.
 */
#include "curl_command/basic_credentials.h"

#include <cstdint>

#include "request/base64.h"

namespace quorvel {
namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

std::optional<std::string> decode_base64(std::string_view text) {
    while (text.ends_with('=')) {
        text.remove_suffix(1);
    }
    // One leftover character carries only 6 bits, too few for a byte.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = sextet(c);
        if (value < 0) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Bits already written linger above the new byte, and the mask drops them. "TWFu" has
            // the values 19, 22, 5, 46 and gives the bytes 77, 97, 110.
            bytes.push_back(static_cast<char>((bits >> count) & 0xFFU));
        }
    }
    return bytes;
}

}  // namespace

std::optional<BasicCredentials> decode_basic_credentials(std::string_view encoded) {
    const std::optional<std::string> bytes = decode_base64(encoded);
    // Only the text the credentials encode to: another spelling (no padding, stray bits)
    // would not be sent again as it was pasted.
    if (!bytes || encode_base64(*bytes) != encoded) {
        return std::nullopt;
    }
    const auto colon = bytes->find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    // Later colons belong to the password: "a:b:c" gives "a" and "b:c".
    return BasicCredentials{bytes->substr(0, colon), bytes->substr(colon + 1)};
}

}  // namespace quorvel

/*
 * Escapes text byte by byte without decoding it, so a character of several bytes gives one escape
 * per byte: "é" (C3 A9) becomes "%C3%A9". A "%" becomes "%25", so encoding twice changes the text.
 */
#include "request/percent_encoding.h"

namespace quorvel {
namespace {

bool is_unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percent_encode_component(std::string_view text) {
    constexpr std::string_view hex_digits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte from 0x80 up would otherwise shift to a negative index.
        const auto byte = static_cast<unsigned char>(ch);
        if (is_unreserved(byte)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            encoded.push_back(hex_digits[byte >> 4]);
            encoded.push_back(hex_digits[byte & 0x0F]);
        }
    }
    return encoded;
}

}  // namespace quorvel

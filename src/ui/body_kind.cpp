/*
 * Sorts a body into a kind by tests whose order decides the result. A declared image type wins
 * without a look at the bytes, then image signatures, then the test for bytes that are not text,
 * and only what passes as text can be markup. Empty bodies return before all of these.
 */
#include "ui/body_kind.h"

#include <array>
#include <cstring>
#include <string>

#include "common/unicode_text.h"
#include "common/utf8.h"

namespace quorvel {

namespace {

// The content type's media type in ASCII lower case, without its parameters.
std::string media_type(std::span<const NameValue> headers) {
    // The first content-type header decides, even with an empty value; "Image/PNG ; x=1" gives
    // "image/png".
    for (const NameValue& header : headers) {
        if (!equals_ignoring_ascii_case(header.name, "content-type")) {
            continue;
        }
        std::string type(header.value.substr(0, header.value.find(';')));
        for (char& c : type) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) {
            type.pop_back();
        }
        return type;
    }
    return {};
}

constexpr std::array<std::string_view, 8> image_types = {
    "image/png",  "image/jpeg", "image/jpg",      "image/gif",
    "image/webp", "image/bmp",  "image/x-ms-bmp", "image/svg+xml"};

bool starts_with_bytes(std::string_view bytes, std::string_view signature) {
    return bytes.starts_with(signature);
}

// A BMP file header, then the size of one of the known information headers.
bool is_bmp(std::string_view bytes) {
    // The size field at bytes 14 to 17 needs 18 bytes; testing it keeps plain text that merely
    // opens with "BM" from passing. It is little-endian: 28 00 00 00 gives 40.
    if (bytes.size() < 18 || !bytes.starts_with("BM")) {
        return false;
    }
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    const std::uint32_t info = byte(14) | (byte(15) << 8) | (byte(16) << 16) | (byte(17) << 24);
    return info == 12 || info == 40 || info == 52 || info == 56 || info == 108 || info == 124;
}

std::string_view after_space(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

bool has_image_signature(std::string_view bytes) {
    using namespace std::string_view_literals;
    // RIFF also holds other formats such as WAV, so bytes 8 to 11 must read WEBP.
    return starts_with_bytes(bytes, "\x89PNG\r\n\x1a\n"sv) ||
           starts_with_bytes(bytes, "\xFF\xD8\xFF"sv) || bytes.starts_with("GIF87a") ||
           bytes.starts_with("GIF89a") ||
           (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") ||
           is_bmp(bytes) || after_space(bytes).starts_with("<svg");
}

}  // namespace

BodyKind classify_body(std::string_view bytes, std::span<const NameValue> headers) {
    if (bytes.empty()) {
        return BodyKind::Text;  // nothing to draw: the view's placeholder says it is empty
    }
    const std::string type = media_type(headers);
    for (std::string_view image : image_types) {
        if (type == image) {
            return BodyKind::Image;
        }
    }
    // Must precede the UTF-8 test, which a PNG's leading 0x89 would fail, making it Binary.
    if (has_image_signature(bytes)) {
        return BodyKind::Image;
    }
    // NUL is valid UTF-8, so it needs its own search.
    if (!is_valid_utf8(bytes) || std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) {
        return BodyKind::Binary;
    }
    // Matches inside the type, so "application/xhtml+xml" counts.
    if (type.contains("html") || type.contains("xml") || after_space(bytes).starts_with('<')) {
        return BodyKind::Markup;
    }
    return BodyKind::Text;
}

}  // namespace quorvel

#pragma once

// What kind of body a response has, for the body view: a picture, bytes that are not text,
// markup, JSON or plain text. Pure and free of the user interface.

#include <cstdint>
#include <span>
#include <string_view>

#include "request/outgoing_request.h"

namespace quorvel {

enum class BodyKind : std::uint8_t { Text, Json, Markup, Image, Binary };

// A picture by its content type (image/png, image/jpeg, image/gif, image/webp, image/bmp,
// image/svg+xml) or by its first bytes (PNG, JPEG, GIF, WebP and BMP signatures, text that
// opens with "<svg"); else Binary for bytes that are not valid UTF-8 or hold a NUL; else Markup
// for an HTML or XML content type or text that opens with "<". Json is never returned: whether
// a body is JSON is decided by whether it parses (format_json_body_for_display).
[[nodiscard]] BodyKind classify_body(std::string_view bytes, std::span<const NameValue> headers);

}  // namespace quorvel

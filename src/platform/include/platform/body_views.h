#pragma once

// A response body that is not text, shown in a read-only multi-line TextBox in place of its
// text (others answer invalid_argument_code). The text stays behind it, hidden, and comes back
// with ShowText; the box's name (AutomationProperties.Name) names these views too.

#include <memory>
#include <string>
#include <string_view>

#include "platform/text_controls.h"

namespace quorvel::platform {

// The bytes as rows of hex: the offset, 16 bytes in hexadecimal and their printable characters
// ("." for the others); only the rows in view are built. The bytes are kept, not copied.
[[nodiscard]] Status ShowHex(const TextBox& box, std::shared_ptr<const std::string> bytes);

// The picture the bytes hold (PNG, JPEG, GIF, WebP, BMP, SVG, recognised by content), scaled
// down to fit, under the line "PNG image, 64 × 48 pixels". It is read on a worker thread; until
// then the line says "Reading the image…". One that cannot be read (truncated, too large,
// not a picture) shows "PNG image could not be shown: {why}" over its bytes as hex.
[[nodiscard]] Status ShowImage(const TextBox& box, std::shared_ptr<const std::string> bytes);

// The box's text again, in place of the hex or the picture.
[[nodiscard]] Status ShowText(const TextBox& box);

}  // namespace quorvel::platform

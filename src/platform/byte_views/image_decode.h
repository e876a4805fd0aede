#pragma once

// Inside the platform library: reading a picture from a response body with Qt's image readers,
// within limits that a crafted image (a PNG that claims 100,000 × 100,000 pixels) cannot pass.

#include <QtCore/QString>
#include <QtGui/QImage>

#include <string_view>

namespace quorvel::platform::detail {

// The most pixels read from an image, and the most memory Qt may allocate for one: a picture
// of 8192 × 4096 pixels fits.
inline constexpr qint64 image_pixel_limit = 8192LL * 4096LL;
inline constexpr int image_allocation_limit_mb = 160;
// A vector image (SVG) is drawn at its own size, but no side larger than this.
inline constexpr int vector_image_side_limit = 4096;
// A picture larger than this on a side is kept scaled down to it (on the worker), as no window
// shows more and painting scales what is kept: 12 megapixels cost a frame to scale each paint.
inline constexpr int kept_image_side_limit = 2048;

struct DecodedImage {
    QImage image;   // null when it could not be read
    QString kind;   // "PNG", "JPEG", "GIF", "WebP", "BMP", "SVG"; empty when not recognised
    QSize size;     // its size in pixels as the file gives it
    QString error;  // why it could not be read; empty when it was
};

// Sets Qt's limit of the memory one image read may take, which is one for the whole process:
// on the UI thread, before the first decode_image.
void limit_image_reads();

// Reads the image the bytes hold, recognised by its content, not by a name. Any thread, once
// limit_image_reads has run.
[[nodiscard]] DecodedImage decode_image(std::string_view bytes);

}  // namespace quorvel::platform::detail

/*
 * Turns the bytes of an image file into a QImage plus its kind, its size and any error.
 * decode_image first recognises the format, then checks the reported size against the limits, and
 * only then decodes. Failures return early with a null image and a message, which is how callers
 * tell them apart.
 */
#include "byte_views/image_decode.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImageReader>

namespace quorvel::platform::detail {

namespace {

QString kind_name(const QByteArray& format) {
    if (format == "jpg" || format == "jpeg") {
        return QStringLiteral("JPEG");
    }
    if (format == "webp") {
        return QStringLiteral("WebP");
    }
    if (format == "svg" || format == "svgz") {
        return QStringLiteral("SVG");
    }
    return QString::fromLatin1(format).toUpper();
}

QString size_text(QSize size) {
    return QStringLiteral("%1 \u00D7 %2 pixels").arg(size.width()).arg(size.height());
}

}  // namespace

void limit_image_reads() {
    // A local static is initialised once per process, so later calls cost nothing and do not set
    // the limit again.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(image_allocation_limit_mb);
        return true;
    }();
    static_cast<void>(limited);
}

DecodedImage decode_image(std::string_view bytes) {
    DecodedImage decoded;
    // The bytes stay where they are: the buffer reads them in place.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Neither the array nor the buffer owns the bytes, so the caller must keep them alive until
    // this function returns.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        decoded.error = QStringLiteral("not an image this program can read");
        return decoded;
    }
    decoded.kind = kind_name(reader.format());
    decoded.size = reader.size();
    const bool vector = decoded.kind == u"SVG";
    if (decoded.size.isValid()) {
        // Widened before multiplying: 100,000 × 100,000 does not fit in an int.
        const qint64 pixels = qint64{decoded.size.width()} * decoded.size.height();
        if (vector &&
            std::max(decoded.size.width(), decoded.size.height()) > vector_image_side_limit) {
            // A drawing of 8192 × 2048 is rendered at 4096 × 1024, while decoded.size keeps the
            // original numbers.
            reader.setScaledSize(decoded.size.scaled(vector_image_side_limit,
                                                     vector_image_side_limit, Qt::KeepAspectRatio));
        } else if (!vector && pixels > image_pixel_limit) {
            decoded.error =
                QStringLiteral("it is too large to show (%1)").arg(size_text(decoded.size));
            return decoded;
        }
    }
    if (!reader.read(&decoded.image)) {
        // A failed read may leave part of a picture behind, and callers take a null image as the
        // sign of failure.
        decoded.image = QImage();
        decoded.error = reader.errorString();
        return decoded;
    }
    // Some formats give no size before decoding, so it is taken from the picture, before the
    // scaling below changes it.
    if (!decoded.size.isValid()) {
        decoded.size = decoded.image.size();
    }
    if (std::max(decoded.image.width(), decoded.image.height()) > kept_image_side_limit) {
        // A picture of 4000 × 3000 is kept as 2048 × 1536.
        decoded.image = decoded.image.scaled(kept_image_side_limit, kept_image_side_limit,
                                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return decoded;
}

}  // namespace quorvel::platform::detail

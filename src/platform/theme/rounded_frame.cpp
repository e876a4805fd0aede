#include "theme/rounded_frame.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <deque>

namespace quorvel::platform::detail {

namespace {

// Qt's raster engine hands a fill of more than about a hundred rows to worker threads and
// waits for them all; on a busy machine that wait is most of a card's paint. A band of rows
// stays on this thread.
constexpr int band_rows = 64;
// Frames with larger corners are drawn as one path: their images would be large, and they are
// rare.
constexpr int max_corner = 64;

void paint_directly(QPainter& painter, const QRectF& area, const FrameLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = look.thickness / 2;
    const QRectF box = area.adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(box, look.radius, look.radius);
    painter.fillPath(path, look.background);
    if (look.thickness > 0 && look.stroke.alpha() > 0) {
        painter.setPen(QPen(look.stroke, look.thickness));
        painter.drawPath(path);
    }
    painter.restore();
}

// The frame drawn at the smallest size that has all of its corners: `corner` pixels of curve
// on each side of one pixel that is already straight edge (and, in the middle, inside).
struct Patch {
    FrameLook look;
    int corner = 0;
    QImage image;
    QImage top;  // the straight edges, one pixel long
    QImage bottom;
    QImage left;
    QImage right;
};

int corner_size(const FrameLook& look) {
    // Antialiasing reaches into the pixel that holds the end of the curve or of the stroke.
    return static_cast<int>(std::ceil(look.radius + look.thickness)) + 1;
}

const Patch& patch_for(const FrameLook& look) {
    static std::deque<Patch> made;  // a few looks per theme; references stay valid
    for (const Patch& patch : made) {
        if (patch.look == look) {
            return patch;
        }
    }
    Patch patch;
    patch.look = look;
    patch.corner = corner_size(look);
    const int k = patch.corner;
    const int side = 2 * k + 1;
    patch.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    patch.image.fill(Qt::transparent);
    {
        QPainter painter(&patch.image);
        paint_directly(painter, QRectF(0, 0, side, side), look);
    }
    patch.top = patch.image.copy(k, 0, 1, k);
    patch.bottom = patch.image.copy(k, k + 1, 1, k);
    patch.left = patch.image.copy(0, k, k, 1);
    patch.right = patch.image.copy(k + 1, k, k, 1);
    made.push_back(std::move(patch));
    return made.back();
}

void fill_in_bands(QPainter& painter, const QRect& area, const QBrush& brush) {
    for (int top = area.top(); top <= area.bottom(); top += band_rows) {
        const QRect band(area.left(), top, area.width(),
                         std::min(band_rows, area.bottom() + 1 - top));
        painter.setBrushOrigin(band.topLeft());
        painter.fillRect(band, brush);
    }
}

// The nine pieces of a frame at one pixel per unit: the patch only moves by whole pixels, so
// each piece is the pixels a direct paint would give (up to the rounding of blending twice).
bool paints_in_pixels(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr || device->devicePixelRatioF() != 1.0) {
        return false;
    }
    const QTransform transform = painter.worldTransform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

}  // namespace

void paint_rounded_frame(QPainter& painter, const QRect& area, const FrameLook& look) {
    const bool plain = std::isfinite(look.radius) && std::isfinite(look.thickness) &&
                       look.radius >= 0 && look.thickness >= 0;
    const int k = plain ? corner_size(look) : 0;
    if (!plain || k > max_corner || area.width() < 2 * k + 1 || area.height() < 2 * k + 1 ||
        !paints_in_pixels(painter)) {
        paint_directly(painter, QRectF(area), look);
        return;
    }
    const Patch& patch = patch_for(look);
    const int left = area.left();
    const int top = area.top();
    const int right = area.right() + 1 - k;  // where the right corners start
    const int bottom = area.bottom() + 1 - k;
    painter.save();
    painter.drawImage(QPoint(left, top), patch.image, QRect(0, 0, k, k));
    painter.drawImage(QPoint(right, top), patch.image, QRect(k + 1, 0, k, k));
    painter.drawImage(QPoint(left, bottom), patch.image, QRect(0, k + 1, k, k));
    painter.drawImage(QPoint(right, bottom), patch.image, QRect(k + 1, k + 1, k, k));
    const int inner_width = right - (left + k);
    const int inner_height = bottom - (top + k);
    fill_in_bands(painter, QRect(left + k, top, inner_width, k), QBrush(patch.top));
    fill_in_bands(painter, QRect(left + k, bottom, inner_width, k), QBrush(patch.bottom));
    fill_in_bands(painter, QRect(left, top + k, k, inner_height), QBrush(patch.left));
    fill_in_bands(painter, QRect(right, top + k, k, inner_height), QBrush(patch.right));
    if (look.background.alpha() > 0) {
        fill_in_bands(painter, QRect(left + k, top + k, inner_width, inner_height),
                      QBrush(look.background));
    }
    painter.restore();
}

}  // namespace quorvel::platform::detail

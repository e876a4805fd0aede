#include <QtGui/QImage>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "image_difference.h"
#include "test_support.h"
#include "theme/rounded_frame.h"

namespace quorvel::platform {
namespace {

using detail::FrameLook;

// The frame as one antialiased path: filled, then stroked along its inside.
void paint_as_path(QPainter& painter, const QRect& area, const FrameLook& look) {
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = look.thickness / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(area).adjusted(inset, inset, -inset, -inset), look.radius,
                        look.radius);
    painter.fillPath(path, look.background);
    if (look.thickness > 0 && look.stroke.alpha() > 0) {
        painter.setPen(QPen(look.stroke, look.thickness));
        painter.drawPath(path);
    }
}

// A page-coloured canvas with the frame at `area`, painted by `paint`.
template <class Paint>
QImage canvas(QSize size, const QRect& area, Paint paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF3, 0xF3, 0xF3));
    QPainter painter(&image);
    paint(painter, area);
    return image;
}

class RoundedFrameTest : public PlatformTest {};

// Painted in pieces or as one path, a frame looks the same: corners, straight edges and the
// inside, at every size (down to the smallest that has all four corners, and below it).
TEST_F(RoundedFrameTest, LooksAsTheRoundedPathDoes) {
    struct Look {
        const char* name;
        FrameLook look;
    };
    const Look looks[] = {
        {"light card", {QColor(0xFF, 0xFF, 0xFF, 0xB3), QColor(0, 0, 0, 0x0F), 1, 8}},
        {"dark card", {QColor(0xFF, 0xFF, 0xFF, 0x0D), QColor(0, 0, 0, 0x19), 1, 8}},
        {"badge without stroke", {QColor(0x0F, 0x7B, 0x0F, 0x30), Qt::transparent, 0, 4}},
        {"thick opaque stroke", {QColor(0x20, 0x40, 0x60), QColor(0xC0, 0x30, 0x30), 2.5, 6.5}},
        {"square corners", {QColor(0x80, 0x80, 0xFF, 0x80), QColor(0, 0, 0, 0x60), 1, 0}},
    };
    const QSize sizes[] = {{19, 19}, {20, 21}, {300, 41}, {1180, 431}, {12, 90}, {90, 7}};
    for (const Look& entry : looks) {
        for (const QSize& size : sizes) {
            SCOPED_TRACE(std::string(entry.name) + " " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            const QSize page = size + QSize(6, 6);
            const QRect area(QPoint(3, 3), size);
            const QImage expected = canvas(
                page, area, [&](QPainter& p, const QRect& r) { paint_as_path(p, r, entry.look); });
            const QImage painted = canvas(page, area, [&](QPainter& p, const QRect& r) {
                detail::paint_rounded_frame(p, r, entry.look);
            });
            // Blending the stroke over the fill before, rather than after, they meet the page
            // rounds differently where both cover part of a pixel: two steps at most.
            EXPECT_LE(largest_difference(expected, painted), 2);
        }
    }
}

}  // namespace
}  // namespace quorvel::platform

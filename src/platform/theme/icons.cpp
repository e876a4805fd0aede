#include "theme/icons.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <cmath>
#include <numbers>
#include <vector>

#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

namespace {

// Each glyph is drawn on a 16 by 16 grid.
QPainterPath glyph_path(char32_t glyph) {
    // A code without a case leaves the path empty, so painting it draws nothing and raises no
    // error. Coordinates grow right and down, and the outermost strokes stay inside the grid to
    // leave room for the pen's width.
    QPainterPath path;
    switch (glyph) {
        case 0xE70D:  // chevron down
            path.moveTo(3, 5.5);
            path.lineTo(8, 10.5);
            path.lineTo(13, 5.5);
            break;
        case 0xE70E:  // chevron up
            path.moveTo(3, 10.5);
            path.lineTo(8, 5.5);
            path.lineTo(13, 10.5);
            break;
        case 0xE710:  // add
            path.moveTo(8, 2.5);
            path.lineTo(8, 13.5);
            path.moveTo(2.5, 8);
            path.lineTo(13.5, 8);
            break;
        case 0xE711:  // cancel
            path.moveTo(3.5, 3.5);
            path.lineTo(12.5, 12.5);
            path.moveTo(12.5, 3.5);
            path.lineTo(3.5, 12.5);
            break;
        case 0xE724:  // send: a paper plane pointing right
            path.moveTo(2, 2.5);
            path.lineTo(14.5, 8);
            path.lineTo(2, 13.5);
            path.lineTo(4.2, 8);
            path.closeSubpath();
            path.moveTo(4.2, 8);
            path.lineTo(9, 8);
            break;
        case 0xE734: {  // favorite: a five-pointed star outline
            for (int i = 0; i < 10; ++i) {
                const double radius = (i % 2 == 0) ? 6.5 : 2.8;
                // Ten points, 36 degrees apart, alternate between the tips and the inner notches,
                // starting at -90 degrees, which is straight up. Point 0 is (8, 2.1) and point 1
                // about (9.65, 6.33). The centre lies at 8.6 because a star reaches further up
                // than down: its lowest tips are at about 13.86, so the whole shape is centred
                // near 8.
                const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                const QPointF point(8 + radius * std::cos(angle), 8.6 + radius * std::sin(angle));
                if (i == 0) {
                    path.moveTo(point);
                } else {
                    path.lineTo(point);
                }
            }
            path.closeSubpath();
            break;
        }
        case 0xE74D:  // delete: a waste bin
            path.moveTo(2, 4);
            path.lineTo(14, 4);
            path.moveTo(6, 4);
            path.lineTo(6.5, 2);
            path.lineTo(9.5, 2);
            path.lineTo(10, 4);
            path.moveTo(3.5, 4);
            path.lineTo(4.5, 14);
            path.lineTo(11.5, 14);
            path.lineTo(12.5, 4);
            path.moveTo(6.5, 6.5);
            path.lineTo(6.7, 11.5);
            path.moveTo(9.5, 6.5);
            path.lineTo(9.3, 11.5);
            break;
        case 0xE74E:  // save: a floppy disk
            path.moveTo(2.5, 2.5);
            path.lineTo(11.5, 2.5);
            path.lineTo(13.5, 4.5);
            path.lineTo(13.5, 13.5);
            path.lineTo(2.5, 13.5);
            path.closeSubpath();
            path.moveTo(5, 2.5);
            path.lineTo(5, 6);
            path.lineTo(10.5, 6);
            path.lineTo(10.5, 2.5);
            path.addRect(QRectF(4.5, 9, 7, 4.5));
            break;
        case 0xE81C:  // history: a clock with a turning arrow
            // arcTo joins the current point to the arc with a line, so arcMoveTo goes to the start
            // first. A negative sweep runs clockwise: from 160 degrees through 300 it ends at 220,
            // leaving a gap of 60 degrees on the left for the arrow.
            path.arcMoveTo(QRectF(2.5, 2, 12, 12), 160);
            path.arcTo(QRectF(2.5, 2, 12, 12), 160, -300);
            path.moveTo(1.5, 5);
            path.lineTo(2.9, 7.9);
            path.lineTo(5.6, 6.4);
            path.moveTo(8.5, 4.8);
            path.lineTo(8.5, 8);
            path.lineTo(11, 9.5);
            break;
        case 0xE897:  // help: a question mark
            path.arcMoveTo(QRectF(4.8, 1.8, 6.4, 6.4), 160);
            path.arcTo(QRectF(4.8, 1.8, 6.4, 6.4), 160, -220);
            path.cubicTo(QPointF(9.5, 8.2), QPointF(8, 8.6), QPointF(8, 10.6));
            // A line only 0.4 long; the pen's round caps make it the dot.
            path.moveTo(8, 13.2);
            path.lineTo(8, 13.6);
            break;
        case 0xE8C8:  // copy: two overlapping sheets
            path.addRoundedRect(QRectF(2.5, 5.5, 8, 9), 1.2, 1.2);
            // The rear sheet is an open line that stops at the front sheet's edges. Nothing is
            // filled, so a full outline would show through the front sheet.
            path.moveTo(5.5, 5.5);
            path.lineTo(5.5, 3.2);
            path.quadTo(5.5, 2, 6.7, 2);
            path.lineTo(12.3, 2);
            path.quadTo(13.5, 2, 13.5, 3.2);
            path.lineTo(13.5, 10.3);
            path.quadTo(13.5, 11.5, 12.3, 11.5);
            path.lineTo(10.5, 11.5);
            break;
        case 0xE946:  // info: an i in a circle
            path.addEllipse(QRectF(1.5, 1.5, 13, 13));
            path.moveTo(8, 7);
            path.lineTo(8, 11.5);
            path.moveTo(8, 4.6);
            path.lineTo(8, 4.9);
            break;
        default:
            break;
    }
    return path;
}

QPixmap glyph_pixmap(char32_t glyph, int size, const QColor& color) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint_glyph(painter, QRectF(0, 0, size, size), glyph, color);
    return pixmap;
}

QPixmap drawn_icon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x5F, 0xB8));
    painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.22, size * 0.22);
    // The margin scales with the icon: at 32 pixels it is 5.76, which leaves the glyph a box of
    // 20.48.
    const double inset = size * 0.18;
    paint_glyph(painter, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), 0xE724,
                Qt::white);
    return pixmap;
}

}  // namespace

// The codes must match the cases of glyph_path: one listed only here would count as known and yet
// paint nothing.
bool is_known_glyph(char32_t glyph) {
    switch (glyph) {
        case 0xE70D:
        case 0xE70E:
        case 0xE710:
        case 0xE711:
        case 0xE724:
        case 0xE734:
        case 0xE74D:
        case 0xE74E:
        case 0xE81C:
        case 0xE897:
        case 0xE8C8:
        case 0xE946:
            return true;
        default:
            return false;
    }
}

void paint_glyph(QPainter& painter, const QRectF& box, char32_t glyph, const QColor& color) {
    const double side = std::min(box.width(), box.height());
    if (side <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The translation comes before the scale, so it is still in the caller's units. A box of 40 by
    // 24 gives a side of 24, starts the grid 8 units in from the left and scales it by 1.5.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 16.0, side / 16.0);
    // The width is in grid units and scales with the glyph: 1.35 at a side of 16, 2.7 at 32.
    QPen pen(color, 1.35);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // The caller's brush would otherwise fill the shapes, even open ones such as the chevrons.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glyph_path(glyph));
    painter.restore();
}

QIcon glyph_icon(char32_t glyph) {
    // Every tab's menu asks for the same few icons; drawing their eight images each time was a
    // tenth of the cost of opening a tab. An icon is kept per glyph and colours.
    struct Made {
        char32_t glyph;
        QRgb normal;
        QRgb disabled;
        QIcon icon;
    };
    // A theme change needs no clearing: the new colours match no old entry, and the old ones are
    // found again when the theme returns.
    static std::vector<Made> made;
    const ThemeColors& colors = theme_colors();
    const QRgb normal = colors.text_primary.rgba();
    const QRgb disabled = colors.text_disabled.rgba();
    for (const Made& known : made) {
        if (known.glyph == glyph && known.normal == normal && known.disabled == disabled) {
            return known.icon;
        }
    }
    QIcon icon;
    for (int size : {16, 20, 24, 32}) {
        icon.addPixmap(glyph_pixmap(glyph, size, colors.text_primary), QIcon::Normal);
        icon.addPixmap(glyph_pixmap(glyph, size, colors.text_disabled), QIcon::Disabled);
    }
    made.push_back({glyph, normal, disabled, icon});
    return icon;
}

QIcon program_icon() {
    static const QIcon icon = [] {
        QIcon made;
        for (int size : program_icon_sizes) {
            // The program's artwork, bundled as resources; a build without them (tests, tools)
            // draws a stand-in.
            const QString file = QStringLiteral(":/quorvel/icons/quorvel-%1.png").arg(size);
            QPixmap pixmap;
            // The fallback is decided for each size on its own, so one absent image does not
            // discard the others.
            if (!pixmap.load(file)) {
                pixmap = drawn_icon(size);
            }
            made.addPixmap(pixmap);
        }
        return made;
    }();
    return icon;
}

}  // namespace quorvel::platform::detail

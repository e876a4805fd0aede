#pragma once

// Inside the platform library: painting a Border's rounded, filled, stroked frame.

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QPainter>

namespace quorvel::platform::detail {

struct FrameLook {
    QColor background;
    QColor stroke;
    double thickness = 0;  // of the stroke, centred on the line half of it inside the rect
    double radius = 0;     // of the corners, on that line

    bool operator==(const FrameLook&) const = default;
};

// Paints the frame filling `area`, as one antialiased rounded rectangle filled with the
// background and stroked along its inside.
void paint_rounded_frame(QPainter& painter, const QRect& area, const FrameLook& look);

}  // namespace quorvel::platform::detail

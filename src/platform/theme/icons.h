#pragma once

// Inside the platform library: the program's own drawings of the glyphs the markup uses
// (no icon font is needed) and the program icon.

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPainter>

namespace quorvel::platform::detail {

// U+E710 add, E711 cancel, E724 send, E734 favorite, E74D delete, E81C history, E897 help,
// E8C8 copy, E946 info.
bool is_known_glyph(char32_t glyph);
// Draws the glyph into `box` (square or not; it is centred) with strokes of `color`.
void paint_glyph(QPainter& painter, const QRectF& box, char32_t glyph, const QColor& color);
// The glyph as an icon for menus, in the theme's text colours.
QIcon glyph_icon(char32_t glyph);
// The sizes of the program's icon images, in pixels square.
inline constexpr int program_icon_sizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
// The program's icon in every size: the bundled images (":/quorvel/icons/quorvel-{size}.png"),
// or drawn ones when the executable carries none.
QIcon program_icon();

}  // namespace quorvel::platform::detail

#pragma once

// Inside the platform library: the widget style of the program (and of its tests).

#include <QtWidgets/QStyle>

namespace quorvel::platform::detail {

// Qt's Fusion style, with the frames of text boxes drawn once per size and look and then
// copied: every new request tab and every blink of a caret repainted them as antialiased
// rounded strokes, one of the larger costs of painting a tab. Owned by the caller (setStyle).
QStyle* make_program_style();

}  // namespace quorvel::platform::detail

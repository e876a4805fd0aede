#pragma once

// Inside the platform library: the light and dark palettes, the theme resource keys of the
// markup, and font resolution.

#include <QtCore/QStringView>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPalette>

#include <optional>

#include "platform/application.h"

namespace quorvel::platform::detail {

// The colours of one theme beyond what QPalette holds.
struct ThemeColors {
    QColor window;
    QColor text_primary;
    QColor text_secondary;
    QColor text_disabled;
    QColor accent;        // accent fill (accent button, selection marks)
    QColor on_accent;     // text on the accent fill
    QColor accent_text;   // AccentTextFillColorPrimaryBrush
    QColor control_fill;  // text boxes, buttons
    QColor control_fill_hover;
    QColor control_stroke;
    QColor card_background;
    QColor card_stroke;
    QColor subtle_fill;  // list selection, hover
    // The disabled look: fills and text of any disabled control, and of a disabled accent
    // button (its fill and its text).
    QColor control_fill_disabled;
    QColor accent_disabled;
    QColor on_accent_disabled;
};

const ThemeColors& theme_colors();
// The QPalette of the current theme (Fusion style reads it); its Disabled group holds the
// disabled look.
QPalette theme_palette();
// `base` with the accent fill and text for the enabled states and the disabled accent look for
// the Disabled group.
QPalette accent_palette(QPalette base);
// The colour of a theme resource key ("CardStrokeColorDefaultBrush"), or nothing for an
// unknown key.
std::optional<QColor> theme_resource(QStringView key);
// The colours of code text and found matches in the read-only text view ("SyntaxStringBrush",
// "TextMatchHighlightBrush", ...) in `theme`, or nothing for another key
// (theme_text_colors.cpp).
std::optional<QColor> text_view_resource(QStringView key, Theme theme);
// Picks Light or Dark from the desktop's palette (before ours is applied).
Theme desktop_theme();
// Makes `theme` current and installs its palette in the running application.
void install_theme(Theme theme);

// A font for a markup family list ("Cascadia Mono, Consolas, Courier New"): the first
// installed family, else the desktop's monospace family for lists of monospace families, else
// the default font. Results are cached.
QFont font_for_families(QStringView families);
// True when "i", "W" and "0" advance alike in the font: monospace by what it draws.
bool advances_evenly(const QFont& font);
// The default text size of the markup (14 pixels).
inline constexpr int default_font_pixels = 14;

}  // namespace quorvel::platform::detail

// The colours of JSON in the response body and of found matches, in both themes. Each text
// colour keeps a contrast of at least 4.5:1 on the text box's fill (white in the light theme,
// #2D2D2D in the dark one), and on the match highlight.

#include <array>

#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

namespace {

struct TextColor {
    std::u16string_view key;
    QColor light;
    QColor dark;
};

const std::array<TextColor, 6>& text_colors() {
    static const std::array<TextColor, 6> colors = {{
        // Member names blue, strings brick red, numbers green, true/false/null violet,
        // punctuation the secondary text grey.
        {u"SyntaxMemberNameBrush", QColor(0x1F, 0x4E, 0x9E), QColor(0x7C, 0xB7, 0xFF)},
        {u"SyntaxStringBrush", QColor(0xA1, 0x26, 0x0D), QColor(0xF0, 0xA0, 0x7A)},
        {u"SyntaxNumberBrush", QColor(0x0B, 0x6E, 0x45), QColor(0x7F, 0xD6, 0xA4)},
        {u"SyntaxLiteralBrush", QColor(0x7A, 0x3E, 0x9D), QColor(0xD4, 0xA8, 0xF0)},
        {u"SyntaxPunctuationBrush", QColor(0x5D, 0x5D, 0x5D), QColor(0xC5, 0xC5, 0xC5)},
        // Behind every match found; the current one is the selection.
        {u"TextMatchHighlightBrush", QColor(0xFF, 0xE5, 0x8A), QColor(0x53, 0x42, 0x08)},
    }};
    return colors;
}

}  // namespace

std::optional<QColor> text_view_resource(QStringView key, Theme theme) {
    for (const TextColor& color : text_colors()) {
        if (key == QStringView(color.key.data(), static_cast<qsizetype>(color.key.size()))) {
            return theme == Theme::Dark ? color.dark : color.light;
        }
    }
    return std::nullopt;
}

}  // namespace quorvel::platform::detail

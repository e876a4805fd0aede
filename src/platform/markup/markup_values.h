#pragma once

// Inside the platform library: the value syntax of markup attributes (booleans, numbers,
// thickness, grid lengths, brushes, enumerations, glyphs, markup extensions).

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <expected>
#include <optional>
#include <string>

#include "objects/node.h"

namespace quorvel::platform::detail {

struct GridLength {
    enum class Unit : std::uint8_t { Auto, Pixel, Star };
    Unit unit = Unit::Star;
    double value = 1;
};

// "True"/"False" (any letter case).
std::optional<bool> parse_bool(QStringView text);
// A finite number; sizes must not be negative.
std::optional<double> parse_number(QStringView text);
std::optional<double> parse_size(QStringView text);
std::optional<int> parse_int(QStringView text);
// "a", "a,b" (left/right, top/bottom) or "a,b,c,d".
std::optional<Thickness> parse_thickness(QStringView text);
// "Auto", "N" pixels, "*", "N*".
std::optional<GridLength> parse_grid_length(QStringView text);
// "Transparent" or "{ThemeResource Key}" with a known key.
std::expected<QColor, std::string> parse_brush(QStringView text);
// The key of "{StaticResource Key}", or nothing when the text is not that extension.
std::optional<QStringView> static_resource_key(QStringView text);
// True when the text begins like a markup extension ("{Name" but not "{}").
bool looks_like_extension(QStringView text);
// The text of a text-valued attribute: a leading "{}" escape removed, the rest literal.
QString text_value(QStringView text);

std::optional<platform::Visibility> parse_visibility(QStringView text);
std::optional<HorizontalAlignment> parse_horizontal_alignment(QStringView text);
std::optional<VerticalAlignment> parse_vertical_alignment(QStringView text);
std::optional<Qt::Orientation> parse_orientation(QStringView text);
// TextWrapping: Wrap → true, NoWrap → false.
std::optional<bool> parse_wrapping(QStringView text);
// TextTrimming: CharacterEllipsis → true, None → false.
std::optional<bool> parse_trimming(QStringView text);
std::optional<Qt::Alignment> parse_text_alignment(QStringView text);
std::optional<QFont::Weight> parse_font_weight(QStringView text);
std::optional<Qt::ScrollBarPolicy> parse_scroll_bar_visibility(QStringView text);
// One of the program's glyphs (U+E710 ...), as written with a character reference.
std::optional<char32_t> parse_glyph(QStringView text);

// "Invalid value 'x' for 'Name'." for the loader to place.
std::string invalid_value(QStringView name, QStringView value);

}  // namespace quorvel::platform::detail

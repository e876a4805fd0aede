/*
 * Turns the text of markup attributes into typed values. The parsers keep no state and answer with
 * an empty optional when the text does not fit; brushes return a message instead, because they can
 * fail in several ways. Sizes, thicknesses and grid lengths all build on parse_number, while
 * brushes and static resources share one reader for "{Name Arg}". Keywords must match exactly,
 * except that booleans and the "Auto" of a grid length ignore letter case.
 */
#include "markup/markup_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "theme/icons.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

std::optional<bool> parse_bool(QStringView text) {
    if (text.compare(u"True", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(u"False", Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

std::optional<double> parse_number(QStringView text) {
    // Nearly every number in markup is a few plain digits ("96", "16", "0,8"), which the
    // general conversion takes many times longer to read; rows are built by the hundred.
    if (!text.isEmpty() && text.size() <= 6) {
        int digits = 0;
        bool plain = true;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9') {
                plain = false;
                break;
            }
            digits = digits * 10 + (c.unicode() - u'0');
        }
        if (plain) {
            return digits;
        }
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parse_size(QStringView text) {
    auto value = parse_number(text);
    // Zero and 100000 themselves are accepted.
    if (!value || *value < 0 || *value > 100000) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> parse_int(QStringView text) {
    // Grid.Row and Grid.Column are a digit or two; the general conversion is the slow path.
    if (!text.isEmpty() && text.size() <= 6 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        // Dereferencing is sound because the test above is the same one that sends parse_number
        // down its digit path, which always returns a value. Change one limit and the other must
        // follow.
        return static_cast<int>(*parse_number(text));
    }
    bool ok = false;
    // Signs are accepted here, so "-1" gives -1 and a caller that needs an index must check the
    // range. Fractions and numbers too large for an int fail.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<Thickness> parse_thickness(QStringView text) {
    // Read in place: splitting into a list allocated twice for every Margin and Padding.
    std::array<double, 4> values{};
    std::size_t count = 0;
    // Each turn reads the part up to the next comma, or to the end when there is none. An empty
    // part, as in "8," or in empty text, fails in parse_number. Negative parts are allowed, unlike
    // in parse_size.
    for (qsizetype start = 0;;) {
        qsizetype comma = text.indexOf(u',', start);
        const QStringView part = text.sliced(start, (comma < 0 ? text.size() : comma) - start);
        auto value = parse_number(part);
        // The count is tested before the store, so a fifth part is refused instead of being
        // written past the array.
        if (!value || count == values.size()) {
            return std::nullopt;
        }
        values[count++] = *value;
        if (comma < 0) {
            break;
        }
        start = comma + 1;
    }
    switch (count) {
        case 1:
            return Thickness{values[0], values[0], values[0], values[0]};
        case 2:
            // "8,4" becomes 8, 4, 8, 4.
            return Thickness{values[0], values[1], values[0], values[1]};
        case 4:
            return Thickness{values[0], values[1], values[2], values[3]};
        // Only three parts can arrive here, and they have no meaning in this syntax.
        default:
            return std::nullopt;
    }
}

std::optional<GridLength> parse_grid_length(QStringView text) {
    text = text.trimmed();
    if (text.compare(u"Auto", Qt::CaseInsensitive) == 0) {
        return GridLength{GridLength::Unit::Auto, 0};
    }
    // The star is cut off and the rest is read as the weight: "2*" gives Star with 2, and a bare
    // "*" counts as 1. A negative weight such as "-1*" is refused by parse_size.
    if (text.endsWith(u'*')) {
        QStringView weight = text.chopped(1);
        if (weight.isEmpty()) {
            return GridLength{GridLength::Unit::Star, 1};
        }
        auto value = parse_size(weight);
        return value ? std::optional<GridLength>(GridLength{GridLength::Unit::Star, *value})
                     : std::nullopt;
    }
    auto value = parse_size(text);
    return value ? std::optional<GridLength>(GridLength{GridLength::Unit::Pixel, *value})
                 : std::nullopt;
}

namespace {

// The argument of "{Name Arg}", or nothing when the text is not that extension.
std::optional<QStringView> extension_argument(QStringView text, QStringView extension) {
    text = text.trimmed();
    if (!text.startsWith(u'{') || !text.endsWith(u'}')) {
        return std::nullopt;
    }
    QStringView inner = text.sliced(1, text.size() - 2).trimmed();
    // A space must follow the name, otherwise "{ThemeResourceX Key}" would pass for ThemeResource.
    // The size test protects the at() call behind it.
    if (!inner.startsWith(extension) || inner.size() == extension.size() ||
        !inner.at(extension.size()).isSpace()) {
        return std::nullopt;
    }
    QStringView argument = inner.sliced(extension.size()).trimmed();
    // A space or brace left in the argument means several arguments or a nested extension, neither
    // of which is supported.
    if (argument.isEmpty() || argument.contains(u' ') || argument.contains(u'{')) {
        return std::nullopt;
    }
    return argument;
}

}  // namespace

std::expected<QColor, std::string> parse_brush(QStringView text) {
    if (text == u"Transparent") {
        return QColor(Qt::transparent);
    }
    // Tried before the general extension test, so a well-formed reference with an unknown key gets
    // its own message. Other extensions, and a ThemeResource without a key, fall through to the
    // "Unsupported" one.
    if (auto key = extension_argument(text, u"ThemeResource")) {
        if (auto color = theme_resource(*key)) {
            return *color;
        }
        return std::unexpected("Unknown theme resource '" + key->toString().toStdString() + "'.");
    }
    if (looks_like_extension(text)) {
        return std::unexpected("Unsupported markup extension '" + text.toString().toStdString() +
                               "'.");
    }
    return std::unexpected("Unknown brush '" + text.toString().toStdString() + "'.");
}

std::optional<QStringView> static_resource_key(QStringView text) {
    return extension_argument(text, u"StaticResource");
}

// Looks only at the start, so text with a missing closing brace still counts as an extension and
// can be reported as one.
bool looks_like_extension(QStringView text) {
    return text.startsWith(u'{') && !text.startsWith(u"{}");
}

QString text_value(QStringView text) {
    // The escape lets literal text begin with a brace: "{}{Name}" gives "{Name}". Only the first
    // pair is removed.
    if (text.startsWith(u"{}")) {
        text = text.sliced(2);
    }
    return text.toString();
}

std::optional<platform::Visibility> parse_visibility(QStringView text) {
    if (text == u"Visible") {
        return platform::Visibility::Visible;
    }
    if (text == u"Collapsed") {
        return platform::Visibility::Collapsed;
    }
    return std::nullopt;
}

// Surrounding spaces are not trimmed in this and the other keyword parsers, so " Left" is refused.
std::optional<HorizontalAlignment> parse_horizontal_alignment(QStringView text) {
    if (text == u"Left") {
        return HorizontalAlignment::Left;
    }
    if (text == u"Center") {
        return HorizontalAlignment::Center;
    }
    if (text == u"Right") {
        return HorizontalAlignment::Right;
    }
    if (text == u"Stretch") {
        return HorizontalAlignment::Stretch;
    }
    return std::nullopt;
}

std::optional<VerticalAlignment> parse_vertical_alignment(QStringView text) {
    if (text == u"Top") {
        return VerticalAlignment::Top;
    }
    if (text == u"Center") {
        return VerticalAlignment::Center;
    }
    if (text == u"Bottom") {
        return VerticalAlignment::Bottom;
    }
    if (text == u"Stretch") {
        return VerticalAlignment::Stretch;
    }
    return std::nullopt;
}

std::optional<Qt::Orientation> parse_orientation(QStringView text) {
    if (text == u"Horizontal") {
        return Qt::Horizontal;
    }
    if (text == u"Vertical") {
        return Qt::Vertical;
    }
    return std::nullopt;
}

std::optional<bool> parse_wrapping(QStringView text) {
    if (text == u"Wrap") {
        return true;
    }
    if (text == u"NoWrap") {
        return false;
    }
    return std::nullopt;
}

std::optional<bool> parse_trimming(QStringView text) {
    if (text == u"CharacterEllipsis") {
        return true;
    }
    if (text == u"None") {
        return false;
    }
    return std::nullopt;
}

// Sets a horizontal flag only; vertical placement is not part of the result.
std::optional<Qt::Alignment> parse_text_alignment(QStringView text) {
    if (text == u"Left") {
        return Qt::AlignLeft;
    }
    if (text == u"Center") {
        return Qt::AlignHCenter;
    }
    if (text == u"Right") {
        return Qt::AlignRight;
    }
    return std::nullopt;
}

std::optional<QFont::Weight> parse_font_weight(QStringView text) {
    if (text == u"Normal") {
        return QFont::Normal;
    }
    if (text == u"SemiBold") {
        return QFont::DemiBold;
    }
    if (text == u"Bold") {
        return QFont::Bold;
    }
    return std::nullopt;
}

std::optional<Qt::ScrollBarPolicy> parse_scroll_bar_visibility(QStringView text) {
    if (text == u"Auto") {
        return Qt::ScrollBarAsNeeded;
    }
    if (text == u"Visible") {
        return Qt::ScrollBarAlwaysOn;
    }
    // Both map to the same policy, so the caller cannot tell them apart afterwards.
    if (text == u"Disabled" || text == u"Hidden") {
        return Qt::ScrollBarAlwaysOff;
    }
    return std::nullopt;
}

std::optional<char32_t> parse_glyph(QStringView text) {
    // Converting to code points first makes a surrogate pair count as one character. The size test
    // must precede code[0], since empty text gives an empty list.
    const auto code = text.toUcs4();
    if (code.size() != 1 || !is_known_glyph(static_cast<char32_t>(code[0]))) {
        return std::nullopt;
    }
    return static_cast<char32_t>(code[0]);
}

std::string invalid_value(QStringView name, QStringView value) {
    return "Invalid value '" + value.toString().toStdString() + "' for '" +
           name.toString().toStdString() + "'.";
}

}  // namespace quorvel::platform::detail

/*
 * Applies textual font attributes to Qt fonts and translates Qt key codes. set_font_property
 * copies the widget's font, lets change_font edit the copy and puts it back only when that reports
 * true. An attribute that is not a font one (false) and a value that does not parse (an error)
 * therefore both leave the widget untouched.
 */
#include "theme/font_properties.h"

#include <cmath>

#include "markup/markup_values.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

PropertyResult change_font(QFont& font, QStringView name, QStringView value) {
    if (name == u"FontFamily") {
        // The lookup returns a whole new font, so the old size and weight are carried over by
        // hand. pixelSize() is -1 for a font sized in points; the default size is used then.
        QFont family = font_for_families(value);
        family.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() : default_font_pixels);
        family.setWeight(font.weight());
        font = family;
        return true;
    }
    if (name == u"FontSize") {
        auto size = parse_size(value);
        if (!size || *size < 1) {
            return std::unexpected(invalid_value(name, value));
        }
        // The check above keeps the result at 1 or more, as setPixelSize needs; 13.5 becomes 14.
        font.setPixelSize(static_cast<int>(std::lround(*size)));
        return true;
    }
    if (name == u"FontWeight") {
        auto weight = parse_font_weight(value);
        if (!weight) {
            return std::unexpected(invalid_value(name, value));
        }
        font.setWeight(*weight);
        return true;
    }
    return false;
}

PropertyResult set_font_property(QWidget* target, QStringView name, QStringView value) {
    QFont font = target->font();
    auto changed = change_font(font, name, value);
    if (changed && *changed) {
        target->setFont(font);
    }
    return changed;
}

VirtualKey virtual_key_of(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VirtualKey::Enter;
        case Qt::Key_Delete:
            return VirtualKey::Delete;
        case Qt::Key_Escape:
            return VirtualKey::Escape;
        case Qt::Key_Tab:
            return VirtualKey::Tab;
        case Qt::Key_Backspace:
            return VirtualKey::Back;
        case Qt::Key_Space:
            return VirtualKey::Space;
        case Qt::Key_Left:
            return VirtualKey::Left;
        case Qt::Key_Up:
            return VirtualKey::Up;
        case Qt::Key_Right:
            return VirtualKey::Right;
        case Qt::Key_Down:
            return VirtualKey::Down;
        // Digits, function keys and other keys outside A to Z give None.
        default:
            // Letters are their upper-case ASCII codes.
            return qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z ? static_cast<VirtualKey>(qt_key)
                                                              : VirtualKey::None;
    }
}

}  // namespace quorvel::platform::detail

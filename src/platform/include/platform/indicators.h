#pragma once

// ProgressRing (a spinning arc while active) and FontIcon (one of the program's own glyphs).

#include <string>

#include "platform/ui_element.h"

namespace quorvel::platform {

class ProgressRing : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "ProgressRing";
    static bool accepts(ElementKind kind) { return kind == ElementKind::ProgressRing; }

    [[nodiscard]] Result<bool> IsActive() const;
    [[nodiscard]] Status IsActive(bool value) const;
};

class FontIcon : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "FontIcon";
    static bool accepts(ElementKind kind) { return kind == ElementKind::FontIcon; }

    // The glyph as UTF-8 text (the character of "&#xE724;").
    [[nodiscard]] Result<std::string> Glyph() const;
    // Shows another of the program's glyphs, given as Glyph() returns it; one it does not draw
    // is invalid_argument_code, and the icon is left as it was.
    [[nodiscard]] Status Glyph(std::string_view glyph) const;
};

}  // namespace quorvel::platform

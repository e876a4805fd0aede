#pragma once

// Colouring the text of a read-only multi-line TextBox (TextBox::Styler): the box asks the
// styler only for the parts of lines it lays out, which are those in or near view, so a text of
// megabytes costs what one screen costs.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel::platform {

// Characters [start, start + length) of a line, in UTF-16 units from the line's start, drawn
// with brush number `brush` of the styler's brush keys.
struct StyledRun {
    std::size_t start = 0;
    std::size_t length = 0;
    std::uint8_t brush = 0;

    bool operator==(const StyledRun&) const = default;
};

class TextStyler {
  public:
    virtual ~TextStyler() = default;
    // The theme resource keys of the brushes ("SyntaxStringBrush", ...), by brush number; read
    // again when the theme changes. An unknown key draws in the text's own colour.
    [[nodiscard]] virtual std::span<const std::string_view> brush_keys() const = 0;
    // Appends the runs for characters [from, to) of `line` (one line's whole text, without its
    // line break); what lies outside the range is cut off. UI thread.
    virtual void style(std::u16string_view line, std::size_t from, std::size_t to,
                       std::vector<StyledRun>& runs) const = 0;
    // The same for line number `number` of the text (from 0), which is what the box asks: a
    // styler whose colours depend on the lines before (a comment over many lines) overrides
    // this one, the others need not.
    virtual void style_line(std::size_t number, std::u16string_view line, std::size_t from,
                            std::size_t to, std::vector<StyledRun>& runs) const {
        static_cast<void>(number);
        style(line, from, to, runs);
    }
};

}  // namespace quorvel::platform

/*
 * Turns the JSON spans of a line into coloured runs. A run's colour is a number, the position of a
 * brush key in token_brushes, so that array and JsonToken must stay in step.
 */
#include "ui/json_body_styler.h"

#include <array>

#include "ui/json_highlight.h"

namespace quorvel {

namespace {

// By JsonToken, in its order.
constexpr std::array<std::string_view, 5> token_brushes = {
    "SyntaxMemberNameBrush", "SyntaxStringBrush", "SyntaxNumberBrush", "SyntaxLiteralBrush",
    "SyntaxPunctuationBrush"};

class JsonBodyStyler final : public platform::TextStyler {
  public:
    std::span<const std::string_view> brush_keys() const override { return token_brushes; }

    void style(std::u16string_view line, std::size_t from, std::size_t to,
               std::vector<platform::StyledRun>& runs) const override {
        for (const JsonSpan& span : json_line_spans(line, from, to)) {
            // Appends after what `runs` already holds, one run per span, in span order.
            runs.push_back({span.start, span.length, static_cast<std::uint8_t>(span.token)});
        }
    }
};

}  // namespace

std::shared_ptr<const platform::TextStyler> json_body_styler() {
    static const auto styler = std::make_shared<const JsonBodyStyler>();
    return styler;
}

}  // namespace quorvel

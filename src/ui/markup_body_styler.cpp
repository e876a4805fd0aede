#include "ui/markup_body_styler.h"

#include <array>
#include <vector>

#include "ui/markup_highlight.h"

namespace quorvel {

namespace {

// By MarkupToken, in its order: tag names as member names, attribute names violet, values as
// strings, comments green, punctuation and declarations grey, entities violet.
constexpr std::array<std::string_view, 7> token_brushes = {
    "SyntaxMemberNameBrush",  "SyntaxLiteralBrush",     "SyntaxStringBrush", "SyntaxNumberBrush",
    "SyntaxPunctuationBrush", "SyntaxPunctuationBrush", "SyntaxLiteralBrush"};

class MarkupBodyStyler final : public platform::TextStyler {
  public:
    explicit MarkupBodyStyler(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}

    std::span<const std::string_view> brush_keys() const override { return token_brushes; }

    void style(std::u16string_view line, std::size_t from, std::size_t to,
               std::vector<platform::StyledRun>& runs) const override {
        add_runs(line, MarkupState{}, from, to, runs);
    }

    void style_line(std::size_t number, std::u16string_view line, std::size_t from, std::size_t to,
                    std::vector<platform::StyledRun>& runs) const override {
        add_runs(line, state_at(number), from, to, runs);
    }

  private:
    static void add_runs(std::u16string_view line, MarkupState state, std::size_t from,
                         std::size_t to, std::vector<platform::StyledRun>& runs) {
        for (const MarkupSpan& span : markup_line_spans(line, state, from, to)) {
            runs.push_back({span.start, span.length, static_cast<std::uint8_t>(span.token)});
        }
    }

    // The state line `number` starts in, scanning the lines before it not scanned yet. Lines
    // end before "\n" (and a "\r" before it), as the view counts them.
    MarkupState state_at(std::size_t number) const {
        const std::string_view text = *text_;
        while (states_.size() <= number && scanned_ < text.size()) {
            const std::size_t end = text.find('\n', scanned_);
            if (end == std::string_view::npos) {
                scanned_ = text.size();
                break;
            }
            std::string_view line = text.substr(scanned_, end - scanned_);
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            states_.push_back(markup_line_end_state(line, states_.back()));
            scanned_ = end + 1;
        }
        return number < states_.size() ? states_[number] : states_.back();
    }

    std::shared_ptr<const std::string> text_;
    mutable std::vector<MarkupState> states_{MarkupState{}};
    mutable std::size_t scanned_ = 0;
};

}  // namespace

std::shared_ptr<const platform::TextStyler> markup_body_styler(
    std::shared_ptr<const std::string> text) {
    return std::make_shared<const MarkupBodyStyler>(std::move(text));
}

}  // namespace quorvel

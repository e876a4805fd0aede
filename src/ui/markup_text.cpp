/*
 * Escapes text for XML and fills numbered slots in markup templates. The two are separate steps:
 * filling inserts values exactly as given, so a caller with variable text has to escape it first.
 */
#include "ui/markup_text.h"

#include <cstddef>
#include <optional>

namespace quorvel {

// Apostrophes stay as they are, so the result fits element text and double-quoted attributes, not
// single-quoted ones. Text that is already escaped gets its "&" escaped again.
std::string escape_xml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// The slot number written at text[open + 1 ..] up to its closing brace, and where that brace is.
struct Slot {
    std::size_t number;
    std::size_t close;
};

std::optional<Slot> slot_at(std::string_view text, std::size_t open) {
    std::size_t number = 0;
    std::size_t i = open + 1;
    // Three digits are far more than any template has and keep the number from overflowing.
    for (; i < text.size() && i - open <= 3 && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (i == open + 1 || i >= text.size() || text[i] != '}')
        return std::nullopt;
    return Slot{number, i};
}

}  // namespace

std::string fill_template(std::string_view markup_template,
                          std::span<const std::string_view> values) {
    std::string out;
    out.reserve(markup_template.size() + 256);
    std::size_t from = 0;
    for (std::size_t open = markup_template.find('{'); open != std::string_view::npos;
         open = markup_template.find('{', open + 1)) {
        const auto slot = slot_at(markup_template, open);
        // What is not a slot with a value stays in the output: `from` does not move, so the next
        // append copies the brace too.
        if (!slot || slot->number >= values.size())
            continue;
        out.append(markup_template, from, open - from);
        out.append(values[slot->number]);
        from = slot->close + 1;
        // The search resumes behind the slot and reads only the template, so braces inside an
        // inserted value are never taken for slots.
        open = slot->close;
    }
    out.append(markup_template, from);
    return out;
}

}  // namespace quorvel

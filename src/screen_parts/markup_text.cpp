#include "screen_parts/markup_text.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "common/utf8.h"

namespace quorvel {

namespace {

// Characters XML 1.0 allows in a document at all; anything else cannot even be written as a
// character reference.
bool is_xml_char(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point of the well-formed UTF-8 character at text[at], and its length.
std::pair<char32_t, std::size_t> code_point_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    return {value, length};
}

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

}  // namespace

std::string escape_xml(std::string_view raw) {
    // Stored text may hold anything; invalid bytes become U+FFFD first, so every character
    // below is well-formed.
    const std::string text = decode_utf8_lossy(raw);
    std::string out;
    out.reserve(text.size() + 2);
    // The reader drops a leading "{}" (the escape of the templates' own texts), so a text that
    // itself begins with one gets a second: a favorite named "{}" keeps its name.
    if (text.starts_with("{}")) {
        out += "{}";
    }
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = code_point_at(text, i);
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
            // Written literally, an attribute value would turn these into spaces.
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (is_xml_char(c)) {
                    out.append(text, i, length);
                } else {
                    out += replacement_character;
                }
        }
        i += length;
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
        if (!slot || slot->number >= values.size())
            continue;
        out.append(markup_template, from, open - from);
        out.append(values[slot->number]);
        from = slot->close + 1;
        open = slot->close;
    }
    out.append(markup_template, from);
    return out;
}

}  // namespace quorvel

#include "history_window/match_highlights.h"

#include <algorithm>
#include <string>

#include "common/unicode_text.h"

namespace quorvel {

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes of the character at `at`: a whole UTF-8 sequence, or one byte that starts none.
std::size_t character_size(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t size = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 1;
    if (size == 1 || at + size > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (!is_continuation(static_cast<unsigned char>(text[at + i]))) {
            return 1;
        }
    }
    return size;
}

// The text lower-cased, and for each byte of that the start of the character of the text it
// came from; starts has one more entry, the text's size.
struct Lowered {
    std::string text;
    std::vector<std::size_t> origin;
};

Lowered lowered(std::string_view text) {
    Lowered out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = character_size(text, at);
        const auto c = static_cast<unsigned char>(text[at]);
        if (size == 1 && c < 0x80) {
            out.text += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else {
            out.text += to_lower_full(text.substr(at, size));
        }
        out.origin.resize(out.text.size(), at);
        at += size;
    }
    out.origin.push_back(text.size());
    // Mappings that depend on the neighbours (a final sigma) come out right only from the
    // whole text; the character-wise form gives the places when both agree on the length.
    if (std::string whole = to_lower_full(text); whole.size() == out.text.size()) {
        out.text = std::move(whole);
    }
    return out;
}

}  // namespace

std::vector<TextSpan> match_highlights(std::string_view text, std::string_view key) {
    std::vector<TextSpan> spans;
    if (key.empty() || text.empty()) {
        return spans;
    }
    const Lowered low = lowered(text);
    // The end of the character the lowered byte before `end` came from.
    const auto origin_end = [&low, &text](std::size_t end) {
        std::size_t at = end;
        while (at < low.text.size() && low.origin[at] == low.origin[end - 1]) {
            ++at;
        }
        return at < low.text.size() ? low.origin[at] : text.size();
    };
    for (std::size_t from = 0;;) {
        const std::size_t hit = low.text.find(key, from);
        if (hit == std::string::npos) {
            return spans;
        }
        const std::size_t start = low.origin[hit];
        const std::size_t end = origin_end(hit + key.size());
        if (!spans.empty() && start < spans.back().start + spans.back().length) {
            // Two hits within one character that lowers to several: one range.
            spans.back().length = end - spans.back().start;
        } else {
            spans.push_back({start, end - start});
        }
        from = hit + key.size();
    }
}

std::vector<TextSpan> utf16_spans(std::string_view text, std::span<const TextSpan> byte_spans) {
    // The UTF-16 offset of every byte offset where a character starts, and of the end.
    std::vector<std::size_t> units(text.size() + 1, 0);
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = character_size(text, at);
        for (std::size_t i = 0; i < size; ++i) {
            units[at + i] = count;
        }
        count += size == 4 ? 2 : 1;
        at += size;
    }
    units[text.size()] = count;
    std::vector<TextSpan> out;
    out.reserve(byte_spans.size());
    for (const TextSpan& span : byte_spans) {
        const std::size_t start = units[std::min(span.start, text.size())];
        const std::size_t end = units[std::min(span.start + span.length, text.size())];
        out.push_back({start, end - start});
    }
    return out;
}

namespace {

std::vector<TextSpan> lit(std::string_view text, std::string_view key) {
    const std::vector<TextSpan> bytes = match_highlights(text, key);
    return utf16_spans(text, bytes);
}

// The ranges of the text from byte `from` to `to` on, counted from the text's start.
std::vector<TextSpan> lit_within(std::string_view text, std::size_t from, std::size_t to,
                                 std::string_view key) {
    std::vector<TextSpan> bytes;
    for (const TextSpan& span : match_highlights(text, key)) {
        if (span.start >= from && span.start + span.length <= to) {
            bytes.push_back(span);
        }
    }
    return utf16_spans(text, bytes);
}

std::string_view error_first_line(std::string_view error) {
    const std::size_t end = error.find('\n');
    if (end == std::string_view::npos) {
        return error;
    }
    error = error.substr(0, end);
    if (!error.empty() && error.back() == '\r') {
        error.remove_suffix(1);
    }
    return error;
}

constexpr std::string_view separator = " \u00B7 ";

std::string_view shown_start(std::string_view text) {
    return text.substr(0, std::min(text.size(), longest_row_text));
}

}  // namespace

HistoryRowHighlights history_row_highlights(const HistoryEntry& entry, std::string_view key) {
    HistoryRowHighlights out;
    if (key.empty()) {
        return out;
    }
    // A row shows at most the start of a long text; what lies past it is never drawn.
    out.method = lit(shown_start(entry.method), key);
    if (!entry.url.empty()) {
        out.url = lit(shown_start(entry.url), key);
    }
    if (entry.status) {
        out.status = lit(std::to_string(*entry.status), key);
    }
    if (entry.error) {
        const std::string_view line = error_first_line(*entry.error);
        const std::string detail = detail_line(entry);
        if (!line.empty() && detail.size() <= longest_row_text &&
            std::string_view(detail).ends_with(line)) {
            out.detail = lit_within(detail, detail.size() - line.size(), detail.size(), key);
        }
    }
    return out;
}

FavoriteRowHighlights favorite_row_highlights(const Favorite& favorite,
                                              const FavoriteRowContent& row, std::string_view key) {
    FavoriteRowHighlights out;
    if (key.empty()) {
        return out;
    }
    out.method = lit(row.method, key);
    out.name = lit(row.name, key);
    if (!favorite.entry.url.empty()) {
        const std::size_t url_end = row.secondary.find(separator);
        out.secondary = lit_within(
            row.secondary, 0, url_end == std::string::npos ? row.secondary.size() : url_end, key);
    }
    return out;
}

}  // namespace quorvel

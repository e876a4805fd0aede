/*
 * Colours a line with one scan from left to right and keeps nothing between calls. Since the range
 * may begin in the middle of a token, state_at first finds where that token starts, and
 * json_line_spans goes on from there. Tokens are measured and judged whole, even where they reach
 * outside the range, and SpanList cuts them to it afterwards.
 */
#include "ui/json_highlight.h"

#include <algorithm>
#include <optional>

namespace quorvel {

namespace {

bool is_word_char(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           c == u'-' || c == u'+' || c == u'.';
}

bool is_punctuation(char16_t c) {
    return c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u':' || c == u',';
}

bool is_space(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A string: from its opening quote to past its closing quote, or to the line's end when it is
// left open.
struct StringExtent {
    std::size_t start = 0;
    std::size_t end = 0;
    bool closed = false;
};

StringExtent string_at(std::u16string_view line, std::size_t quote) {
    std::size_t at = quote + 1;
    while (at < line.size()) {
        const char16_t c = line[at];
        if (c == u'"') {
            return {quote, at + 1, true};
        }
        // An escape takes the next character with it: in "a\"b" the scan jumps from 2 to 4 and
        // closes at 5. A backslash at the line's end jumps past it, which ends the loop and leaves
        // the string open.
        at += c == u'\\' ? 2 : 1;
    }
    return {quote, line.size(), false};
}

// Where the scan stands at the start of the range: inside a string, or outside it where the
// word holding the range's start (if any) begins.
struct ScanState {
    std::optional<StringExtent> string;
    std::size_t word_start = 0;
};

// Strings have to be followed from the line's start, as a quote alone does not tell whether it
// opens or closes. A word can be found by walking back from the range.
ScanState state_at(std::u16string_view line, std::size_t from) {
    std::size_t at = 0;
    while (at < from) {
        const std::size_t quote = line.find(u'"', at);
        if (quote == std::u16string_view::npos || quote >= from) {
            break;
        }
        const StringExtent string = string_at(line, quote);
        // A string that ends exactly at from lies wholly before the range, so the scan goes on
        // after it.
        if (string.end > from) {
            return {string, 0};
        }
        at = string.end;
    }
    std::size_t word_start = from;
    while (word_start > 0 && is_word_char(line[word_start - 1])) {
        --word_start;
    }
    return {std::nullopt, word_start};
}

JsonToken string_token(std::u16string_view line, const StringExtent& string) {
    if (!string.closed) {
        return JsonToken::String;
    }
    // Looks on in the whole line, not just the range, so a name keeps its colour when the colon
    // lies beyond to.
    std::size_t after = string.end;
    while (after < line.size() && is_space(line[after])) {
        ++after;
    }
    return after < line.size() && line[after] == u':' ? JsonToken::MemberName : JsonToken::String;
}

// The word must not be empty. The first character alone decides for a number; when coloured comes
// back false, the returned token has no meaning.
JsonToken word_token(std::u16string_view word, bool& coloured) {
    coloured = true;
    const char16_t first = word.front();
    if ((first >= u'0' && first <= u'9') || first == u'-') {
        return JsonToken::Number;
    }
    coloured = word == u"true" || word == u"false" || word == u"null";
    return JsonToken::Literal;
}

class SpanList {
  public:
    SpanList(std::size_t from, std::size_t to) : from_(from), to_(to) {}

    // Parts outside the range are cut off, and a token wholly outside leaves start at or past end
    // and is dropped.
    void add(std::size_t start, std::size_t end, JsonToken token) {
        start = std::max(start, from_);
        end = std::min(end, to_);
        if (start < end) {
            spans_.push_back({start, end - start, token});
        }
    }

    std::vector<JsonSpan> take() { return std::move(spans_); }

  private:
    std::size_t from_;
    std::size_t to_;
    std::vector<JsonSpan> spans_;
};

}  // namespace

std::vector<JsonSpan> json_line_spans(std::u16string_view line, std::size_t from, std::size_t to) {
    to = std::min(to, line.size());
    // After to is limited to the line, this turns a reversed or out-of-line range into an empty
    // one.
    from = std::min(from, to);
    SpanList spans(from, to);
    const ScanState state = state_at(line, from);
    std::size_t at = state.word_start;
    if (state.string) {
        spans.add(state.string->start, state.string->end, string_token(line, *state.string));
        at = state.string->end;
    }
    while (at < to) {
        const char16_t c = line[at];
        if (c == u'"') {
            const StringExtent string = string_at(line, at);
            spans.add(string.start, string.end, string_token(line, string));
            at = string.end;
        } else if (is_punctuation(c)) {
            spans.add(at, at + 1, JsonToken::Punctuation);
            ++at;
        } else if (is_word_char(c)) {
            std::size_t end = at + 1;
            // Reads past to, so that null cut after two characters is still known as a literal and
            // gives a span of length 2.
            while (end < line.size() && is_word_char(line[end])) {
                ++end;
            }
            bool coloured = false;
            const JsonToken token = word_token(line.substr(at, end - at), coloured);
            if (coloured) {
                spans.add(at, end, token);
            }
            at = end;
        } else {
            ++at;
        }
    }
    return spans.take();
}

}  // namespace quorvel

#pragma once

// Colouring JSON one line at a time, for the response body view: which characters of a line
// are member names, strings, numbers, the literals true, false and null, and punctuation. Pure
// and free of the user interface. A JSON string never holds a raw line break, so every line of
// JSON text, pretty-printed or as received, is coloured on its own, whatever came before it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel {

enum class JsonToken : std::uint8_t { MemberName, String, Number, Literal, Punctuation };

// One token, or the part of it inside the range asked for. Offsets are UTF-16 units from the
// line's start, as the body view counts them.
struct JsonSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    JsonToken token = JsonToken::Punctuation;

    bool operator==(const JsonSpan&) const = default;
};

// The tokens of `line` that overlap [from, to), in order and cut to that range. A string is a
// member name when a colon follows it. Anything that is not JSON gets no span (a word other
// than the three literals, stray characters), and an unterminated string runs to the line's
// end. Costs the length of the range, plus, in a long line, one pass from the line's start to
// `from` and from `to` to the end of a string that crosses it.
[[nodiscard]] std::vector<JsonSpan> json_line_spans(std::u16string_view line, std::size_t from,
                                                    std::size_t to);

}  // namespace quorvel

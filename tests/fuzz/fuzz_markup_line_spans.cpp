// Any text as markup in the body view, line by line with the state carried: every range of a
// line gets the colours the whole line has there; the lines get the colours the whole text has
// as one line, its line breaks read as spaces; and the UTF-8 form of a line ends in the same
// state as its UTF-16 form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "ui/markup_highlight.h"

namespace {

using quorvel::MarkupSpan;
using quorvel::MarkupState;

std::string colours(std::size_t length, const std::vector<MarkupSpan>& spans, std::size_t from,
                    std::size_t to) {
    std::string out(length, '.');
    std::size_t end = from;
    for (const MarkupSpan& span : spans) {
        QUORVEL_FUZZ_CHECK(span.length > 0);
        QUORVEL_FUZZ_CHECK(span.start >= end && span.start + span.length <= to);
        end = span.start + span.length;
        for (std::size_t i = span.start; i < end; ++i) {
            out[i] = static_cast<char>('A' + static_cast<int>(span.token));
        }
    }
    return out;
}

std::string utf8(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes cut each line; the rest is the text, one byte a character, with the
    // bytes above 0x7F standing for characters beyond ASCII.
    std::u16string text;
    for (std::size_t i = 2; i < size; ++i) {
        text.push_back(data[i] < 0x80 ? data[i] : static_cast<char16_t>(0x100 + data[i]));
    }
    const std::string whole =
        colours(text.size(), quorvel::markup_line_spans(text, {}, 0, text.size()), 0, text.size());

    MarkupState state;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        const std::u16string_view line = std::u16string_view(text).substr(start, end - start);
        const std::string line_colours = colours(
            line.size(), quorvel::markup_line_spans(line, state, 0, line.size()), 0, line.size());
        QUORVEL_FUZZ_CHECK(line_colours == whole.substr(start, line.size()));

        const std::size_t a = data[0] % (line.size() + 1);
        const std::size_t b = data[1] % (line.size() + 1);
        std::string pieces(line.size(), '.');
        for (auto [from, to] :
             {std::pair{std::size_t{0}, std::min(a, b)}, std::pair{std::min(a, b), std::max(a, b)},
              std::pair{std::max(a, b), line.size()}}) {
            const std::string part =
                colours(line.size(), quorvel::markup_line_spans(line, state, from, to), from, to);
            pieces.replace(from, to - from, part.substr(from, to - from));
        }
        QUORVEL_FUZZ_CHECK(pieces == line_colours);

        const MarkupState next = quorvel::markup_line_end_state(line, state);
        QUORVEL_FUZZ_CHECK(next ==
                           quorvel::markup_line_end_state(std::string_view(utf8(line)), state));
        state = next;
        start = end + 1;
    }
    return 0;
}

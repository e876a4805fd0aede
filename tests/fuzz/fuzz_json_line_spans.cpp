// Any text as a line of the body view: the spans of a range lie inside it, in order, without
// overlap, and every character has the colour it has when the whole line is asked for, so a
// piece laid out on its own looks like the rest of its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "ui/json_highlight.h"

namespace {

std::string colours(std::size_t length, const std::vector<quorvel::JsonSpan>& spans,
                    std::size_t from, std::size_t to) {
    std::string out(length, '.');
    std::size_t end = from;
    for (const quorvel::JsonSpan& span : spans) {
        QUORVEL_FUZZ_CHECK(span.length > 0);
        QUORVEL_FUZZ_CHECK(span.start >= end && span.start + span.length <= to);
        end = span.start + span.length;
        for (std::size_t i = span.start; i < end; ++i) {
            out[i] = static_cast<char>('A' + static_cast<int>(span.token));
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes cut the line; the rest is its text, one byte a character, with the
    // bytes above 0x7F standing for characters beyond ASCII.
    std::u16string line;
    for (std::size_t i = 2; i < size; ++i) {
        line.push_back(data[i] < 0x80 ? data[i] : static_cast<char16_t>(0x100 + data[i]));
    }
    const std::size_t a = line.empty() ? 0 : data[0] % (line.size() + 1);
    const std::size_t b = line.empty() ? 0 : data[1] % (line.size() + 1);
    const std::size_t cut = std::min(a, b);
    const std::size_t end = std::max(a, b);

    const std::string whole =
        colours(line.size(), quorvel::json_line_spans(line, 0, line.size()), 0, line.size());
    std::string pieces(line.size(), '.');
    for (auto [from, to] :
         {std::pair{std::size_t{0}, cut}, std::pair{cut, end}, std::pair{end, line.size()}}) {
        const std::string part =
            colours(line.size(), quorvel::json_line_spans(line, from, to), from, to);
        for (std::size_t i = from; i < to; ++i) {
            pieces[i] = part[i];
        }
    }
    QUORVEL_FUZZ_CHECK(pieces == whole);
    return 0;
}

/*
 * Checks how json_line_spans splits one line of JSON into coloured tokens. The sample lines are
 * first taken whole and compared as readable text made by describe(). The same lines are then
 * asked for in small pieces, and colours() turns both results into one letter per character so
 * that they can be compared. The last test asks for short ranges deep inside a line of over
 * 200,000 characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/json_highlight.h"

namespace quorvel {
namespace {

// There is no default branch, so compilers that check switches over enums can point out a token
// kind that was added but not handled. '?' is left for such a value.
char token_letter(JsonToken token) {
    switch (token) {
        case JsonToken::MemberName:
            return 'M';
        case JsonToken::String:
            return 'S';
        case JsonToken::Number:
            return 'N';
        case JsonToken::Literal:
            return 'L';
        case JsonToken::Punctuation:
            return 'P';
    }
    return '?';
}

// "M(\"id\") P(:) N(42)": each span's kind and the text it covers, for readable expectations.
std::string describe(std::u16string_view line, const std::vector<JsonSpan>& spans) {
    std::string out;
    for (const JsonSpan& span : spans) {
        if (!out.empty()) {
            out += ' ';
        }
        out += token_letter(span.token);
        out += '(';
        // substr cuts a length that is too long but throws when the start is past the end of the
        // line, so a span starting out there fails the test.
        for (char16_t c : line.substr(span.start, span.length)) {
            out += c < 0x80 ? static_cast<char>(c) : '~';
        }
        out += ')';
    }
    return out;
}

// The range is half open: the end is one past the last character.
std::vector<JsonSpan> whole_line(std::u16string_view line) {
    return json_line_spans(line, 0, line.size());
}

struct LineCase {
    std::u16string line;
    std::string expected;
};

// Built on the first call and shared by two tests. A string counts as a member name when a colon
// follows it, also after blanks: "k" is a name in "k" \t: 0 but a string in "k", ":". A string cut
// off before its closing quote runs to the end of the line. Words that only resemble a literal,
// such as truex or True, get no span.
const std::vector<LineCase>& sample_lines() {
    static const std::vector<LineCase> cases = {
        {u"  \"id\": 42,", "M(\"id\") P(:) N(42) P(,)"},
        {u"  \"name\": \"Ann \\\"A\\\" Lee\",", "M(\"name\") P(:) S(\"Ann \\\"A\\\" Lee\") P(,)"},
        {u"[true, false, null]", "P([) L(true) P(,) L(false) P(,) L(null) P(])"},
        {u"    -1.5e+10,", "N(-1.5e+10) P(,)"},
        {u"  \"items\": [", "M(\"items\") P(:) P([)"},
        {u"    \"x\",", "S(\"x\") P(,)"},
        {u"  }", "P(})"},
        {u"\"a\\\\\": 1", "M(\"a\\\\\") P(:) N(1)"},
        {u"\"k\" \t: 0", "M(\"k\") P(:) N(0)"},
        {u"\"k\", \":\"", "S(\"k\") P(,) S(\":\")"},
        {u"{\"a\":[1,{\"b\":null}]}",
         "P({) M(\"a\") P(:) P([) N(1) P(,) P({) M(\"b\") P(:) L(null) P(}) P(]) P(})"},
        // Cut for display in the middle of a string, and the marker line after it.
        {u"  \"data\": \"AAAA", "M(\"data\") P(:) S(\"AAAA)"},
        {u"  \"odd\": \"ends in \\\"", "M(\"odd\") P(:) S(\"ends in \\\")"},
        {u"\u2026 (truncated for display)", ""},
        {u"nul truex True", ""},
        {u"\"\u00e9\U0001F600\": \"\u00fc\"", "M(\"~~~\") P(:) S(\"~\")"},
        {u"", ""},
    };
    return cases;
}

TEST(JsonLineSpans, SampleLines) {
    for (const LineCase& c : sample_lines()) {
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        EXPECT_EQ(describe(c.line, whole_line(c.line)), c.expected);
    }
}

// The colour of every character ('.' for none), which is what the view draws.
std::string colours(std::size_t length, const std::vector<JsonSpan>& spans) {
    std::string out(length, '.');
    for (const JsonSpan& span : spans) {
        // The check against length keeps a span that reaches past the line from writing outside
        // the string.
        for (std::size_t i = span.start; i < span.start + span.length && i < length; ++i) {
            out[i] = token_letter(span.token);
        }
    }
    return out;
}

// The view asks for pieces of long lines: piece by piece every character gets the colour it
// has in the whole line, whatever state (inside a string, a word) a piece starts in.
TEST(JsonLineSpans, PiecesAgreeWithTheWholeLine) {
    for (const LineCase& c : sample_lines()) {
        const std::string whole = colours(c.line.size(), whole_line(c.line));
        // Width 1 makes a piece start at every character, and so inside every string, number and
        // word of the samples.
        for (std::size_t width : {1U, 2U, 3U, 7U}) {
            SCOPED_TRACE(describe(c.line, whole_line(c.line)) + " / " + std::to_string(width));
            std::vector<JsonSpan> pieces;
            for (std::size_t from = 0; from < c.line.size(); from += width) {
                // The last piece may reach past the end of the line: 4 characters in pieces of 3
                // ask for 3 to 6.
                for (const JsonSpan& span : json_line_spans(c.line, from, from + width)) {
                    EXPECT_GE(span.start, from);
                    EXPECT_LE(span.start + span.length, from + width);
                    pieces.push_back(span);
                }
            }
            // Spans can't be compared directly, since a token cut by a piece border gives two of
            // them. In "[true, false, null]" with width 3, true comes back as "tr" and "ue", yet
            // its four characters are coloured as in the whole line.
            EXPECT_EQ(colours(c.line.size(), pieces), whole);
        }
    }
}

TEST(JsonLineSpans, DeepInsideALongLine) {
    const std::u16string name(100'000, u'a');
    const std::u16string line = u"{\"" + name + u"\": \"" + name + u"\", \"n\": 12345}";
    struct Case {
        std::size_t from;
        std::size_t to;
        std::string expected;
    };
    // The five characters besides the name are the brace, the name's two quotes, the colon and the
    // space, so the value's quote is at 100,005.
    const std::size_t value = name.size() + 5;  // the value's opening quote
    // The second range starts at the name's closing quote and ends after the value's first letter,
    // so it crosses three tokens. The last one lies wholly past the end of the line and must give
    // no spans.
    const Case cases[] = {
        {50'000, 50'004, "M(aaaa)"},
        {value - 3, value + 2, "M(\") P(:) S(\"a)"},
        {value + 60'000, value + 60'002, "S(aa)"},
        {line.size() - 4, line.size(), "N(345) P(})"},
        {line.size() + 5, line.size() + 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(describe(line, json_line_spans(line, c.from, c.to)), c.expected);
    }
}

}  // namespace
}  // namespace quorvel

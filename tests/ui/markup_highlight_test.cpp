/*
 * Checks the markup highlighter by turning its spans into short strings that can be compared by
 * eye. The table tests feed a text through describe line by line, handing the state each line ends
 * in to the next, so they check the spans and the carried state together. The range tests work on
 * single lines instead: one rebuilds a line's colours from small slices and compares them with a
 * full pass, the other compares end states between UTF-8 and UTF-16 input.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/markup_highlight.h"

namespace quorvel {
namespace {

char token_letter(MarkupToken token) {
    switch (token) {
        case MarkupToken::TagName:
            return 'T';
        case MarkupToken::AttributeName:
            return 'A';
        case MarkupToken::AttributeValue:
            return 'V';
        case MarkupToken::Comment:
            return 'C';
        case MarkupToken::Punctuation:
            return 'P';
        case MarkupToken::Declaration:
            return 'D';
        case MarkupToken::Entity:
            return 'E';
    }
    return '?';
}

// Widens each char to one UTF-16 unit without decoding, so it is right for ASCII only. A text with
// other characters needs its wide form written out, as the UTF-8 test below does.
std::u16string utf16(std::string_view text) {
    return {text.begin(), text.end()};
}

// "P(<) T(a) A(href)": each span's kind and the text it covers; the lines of a text, each
// started in the state the one before ended in, joined by " | ".
std::string describe(std::string_view text) {
    std::string out;
    MarkupState state;
    std::size_t start = 0;
    while (true) {
        // On the last line find gives npos, which min cuts to the text's size. That same value
        // ends the loop below.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::u16string line = utf16(text.substr(start, end - start));
        // The bar is added without a space after it, because the span loop puts one before each
        // span. A line with no spans thus adds just " |", and two bars in a row read " | |", as in
        // style_over_lines.
        if (start > 0) {
            out += " |";
        }
        for (const MarkupSpan& span : markup_line_spans(line, state, 0, line.size())) {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
            out += token_letter(span.token);
            out += '(';
            for (char16_t c : std::u16string_view(line).substr(span.start, span.length)) {
                out += static_cast<char>(c);
            }
            out += ')';
        }
        // Moves the state on only after the spans are taken, since both calls need the state the
        // line starts in.
        state = markup_line_end_state(line, state);
        if (end == text.size()) {
            return out;
        }
        start = end + 1;
    }
}

struct Case {
    const char* name;
    std::string_view text;
    std::string_view expected;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, rather than the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class MarkupHighlight : public testing::TestWithParam<Case> {};

TEST_P(MarkupHighlight, ColoursEachKindOfToken) {
    EXPECT_EQ(describe(GetParam().text), GetParam().expected);
}

// The lambda at the end makes each case's name the suffix of its test name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tokens, MarkupHighlight,
    testing::Values(
        Case{"start_and_end_tags", "<p>hi</p>", "P(<) T(p) P(>) P(</) T(p) P(>)"},
        Case{"attributes_in_both_quotes_and_none", "<a href=\"x\" id='y' n=3 hidden>",
             "P(<) T(a) A(href) P(=) V(\"x\") A(id) P(=) V('y') A(n) P(=) V(3) A(hidden) P(>)"},
        Case{"self_closing_with_a_namespace", "<svg:rect x = \"1\"/>",
             "P(<) T(svg:rect) A(x) P(=) V(\"1\") P(/>)"},
        Case{"comment_on_one_line", "a<!-- <b> -->c", "C(<!-- <b> -->)"},
        Case{"comment_over_lines", "<!-- one\n<b> two\n-->x<i>",
             "C(<!-- one) | C(<b> two) | C(-->) P(<) T(i) P(>)"},
        Case{"tag_and_value_over_lines", "<a\n  title=\"two\nlines\">",
             "P(<) T(a) | A(title) P(=) V(\"two) | V(lines\") P(>)"},
        Case{"xml_declaration_and_doctype", "<?xml version=\"1.0\"?><!DOCTYPE html>",
             "D(<?xml version=\"1.0\"?>) D(<!DOCTYPE html>)"},
        Case{"cdata_text_is_not_markup", "<![CDATA[ <b> ]]><b>",
             "D(<![CDATA[) D(]]>) P(<) T(b) P(>)"},
        Case{"entities_in_text_only", "a &amp; &#38; &#x26; &nope &; b",
             "E(&amp;) E(&#38;) E(&#x26;)"},
        Case{"script_text_holds_no_tags", "<SCRIPT>if (a<b && c>d) x='</p>'</script><b>",
             "P(<) T(SCRIPT) P(>) P(</) T(script) P(>) P(<) T(b) P(>)"},
        Case{"style_over_lines", "<style>\na<b{}\n</STYLE>",
             "P(<) T(style) P(>) | | P(</) T(STYLE) P(>)"},
        Case{"self_closed_script_has_no_text", "<script src=x /><b>",
             "P(<) T(script) A(src) P(=) V(x) P(/>) P(<) T(b) P(>)"},
        Case{"a_lone_angle_is_text", "1 < 2 <> 3", ""},
        Case{"unterminated_tag_runs_to_the_end", "<a b=\"c", "P(<) T(a) A(b) P(=) V(\"c)"}),
    [](const auto& row) { return row.param.name; });

// The kind of every character, '.' for none.
std::string colours(std::size_t length, const std::vector<MarkupSpan>& spans) {
    // Positions count from the start of the whole line, even when the spans come from a slice of
    // it.
    std::string out(length, '.');
    for (const MarkupSpan& span : spans) {
        for (std::size_t i = span.start; i < span.start + span.length; ++i) {
            out[i] = token_letter(span.token);
        }
    }
    return out;
}

TEST(MarkupHighlightRanges, ARangeGetsTheColoursOfItsPartOfTheLine) {
    const std::u16string line = utf16("<a href=\"long value\">te&amp;xt<!-- c --></a>");
    const MarkupState state{MarkupState::Context::Text};
    std::string pieces(line.size(), '?');
    // The line has 44 units, so the last slice is 40 to 44. Steps of five cut through tokens on
    // purpose: the quoted value covers 8 to 20 and is split at 10 and 15, the entity covers 23 to
    // 28 and is split at 25.
    for (std::size_t from = 0; from < line.size(); from += 5) {
        const std::size_t to = std::min(from + 5, line.size());
        const std::vector<MarkupSpan> spans = markup_line_spans(line, state, from, to);
        for (const MarkupSpan& span : spans) {
            // A token that crosses the edge of the range must come back clipped to it, not whole.
            EXPECT_GE(span.start, from);
            EXPECT_LE(span.start + span.length, to);
        }
        pieces.replace(from, to - from, colours(line.size(), spans).substr(from, to - from));
    }
    EXPECT_EQ(pieces, colours(line.size(), markup_line_spans(line, state, 0, line.size())));
}

TEST(MarkupHighlightRanges, UtfEightAndSixteenEndInTheSameState) {
    // The accented letter takes two bytes but one UTF-16 unit, the euro sign three bytes but one
    // unit. Offsets differ between the two forms, so only the end states are compared. The last
    // quote is left open, hence QuotedValue.
    const std::string line = "<p title=\"caf\xC3\xA9\" data-\xE2\x82\xAC=\"x";
    std::u16string wide = u"<p title=\"caf\u00E9\" data-\u20AC=\"x";
    const MarkupState end = markup_line_end_state(std::string_view(line), {});
    EXPECT_EQ(end, markup_line_end_state(std::u16string_view(wide), {}));
    EXPECT_EQ(end.context, MarkupState::Context::QuotedValue);
}

}  // namespace
}  // namespace quorvel

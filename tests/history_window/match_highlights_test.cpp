#include "history_window/match_highlights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_window/history_search.h"

namespace quorvel {

// Found by gtest next to TextSpan.
void PrintTo(const TextSpan& span, std::ostream* out);
void PrintTo(const TextSpan& span, std::ostream* out) {
    *out << "{" << span.start << ", " << span.length << "}";
}

namespace {

// The ranges a row highlights for a query: what the search matched, over whole characters of the
// text as shown, also where lower-casing changes the length of a character.
TEST(MatchHighlights, CoverWhatTheSearchMatched) {
    struct Case {
        std::string text;
        std::string query;
        std::vector<TextSpan> bytes;
        std::vector<TextSpan> utf16;
    };
    const Case cases[] = {
        {"GET", " get ", {{0, 3}}, {{0, 3}}},
        {"https://Api.test/API", "api", {{8, 3}, {17, 3}}, {{8, 3}, {17, 3}}},
        {"aaaaa", "aa", {{0, 2}, {2, 2}}, {{0, 2}, {2, 2}}},
        {"no match here", "zz", {}, {}},
        {"anything", "", {}, {}},
        {"", "a", {}, {}},
        // "İ" (2 bytes) lowers to "i̇" (3): half of it still lights the whole letter.
        {"\u0130stanbul", "i\u0307s", {{0, 3}}, {{0, 2}}},
        {"\u0130stanbul", "i", {{0, 2}}, {{0, 1}}},
        {"STRA\u1E9EE", "\u00DF", {{4, 3}}, {{4, 1}}},
        // A final sigma, lower-cased as the whole word is.
        {"\u039F\u0394\u039F\u03A3", "\u03C2", {{6, 2}}, {{3, 1}}},
        {"caf\u00E9 ok", "\u00E9 o", {{3, 4}}, {{3, 3}}},
        {"\U0001F600GET", "get", {{4, 3}}, {{2, 3}}},
        {"a\xFF"
         "b",
         "b",
         {{2, 1}},
         {{2, 1}}},
        {"404 and 404", "404", {{0, 3}, {8, 3}}, {{0, 3}, {8, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.query);
        const std::vector<TextSpan> bytes = match_highlights(c.text, normalize_query(c.query));
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(utf16_spans(c.text, bytes), c.utf16);
    }
}

}  // namespace
}  // namespace quorvel

#include "common/unicode_text.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TrimWhiteSpace, RemovesEveryWhiteSpaceCharacterAtBothEnds) {
    struct Case {
        std::string_view input;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {"  GET\t", "GET"},
        {"\xC2\xA0\xE3\x80\x80x y\xE2\x80\xA8\n", "x y"},  // NBSP, ideographic space, LS
        {"\xE2\x80\x8B"
         "a",
         "\xE2\x80\x8B"
         "a"},  // zero width space is not White_Space
        {"\x85"
         "a",
         "\x85"
         "a"},               // a lone continuation byte stays
        {" \xC2\x85 ", ""},  // NEL is White_Space
        {"a\xFF ", "a\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(trim_white_space(c.input), c.trimmed);
    }
    EXPECT_EQ(trim_white_space_end("  a  "), "  a");
    EXPECT_TRUE(is_blank(" \t\r\n\xE3\x80\x80"));
    EXPECT_FALSE(is_blank(" . "));
}

TEST(LowerCase, MapsFullUnicodeCase) {
    EXPECT_EQ(to_lower_full("Content-TYPE"), "content-type");
    EXPECT_EQ(to_lower_full("\xC3\x84PFEL"), "\xC3\xA4pfel");          // ÄPFEL
    EXPECT_EQ(to_lower_full("\xC4\xB0"), "i\xCC\x87");                 // İ grows to two chars
    EXPECT_EQ(to_lower_full("\xCE\xA3\xCE\x91"), "\xCF\x83\xCE\xB1");  // ΣΑ
    EXPECT_EQ(to_lower_full("A\xFF"), "a\xEF\xBF\xBD");
}

TEST(AsciiCase, ComparesHeaderNamesIgnoringAsciiCaseOnly) {
    EXPECT_TRUE(equals_ignoring_ascii_case("Authorization", "aUTHORIZATION"));
    EXPECT_FALSE(equals_ignoring_ascii_case("cookie", "cookies"));
    EXPECT_FALSE(equals_ignoring_ascii_case("\xC3\x84", "\xC3\xA4"));
}

}  // namespace
}  // namespace quorvel

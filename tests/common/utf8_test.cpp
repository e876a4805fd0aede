#include "common/utf8.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr std::string_view fffd = "\xEF\xBF\xBD";

std::string repeat_fffd(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += fffd;
    return out;
}

TEST(Utf8, ReplacesEachMaximalInvalidSubpartOnce) {
    struct Case {
        const char* name;
        std::string_view input;
        std::string expected;
    };
    const Case cases[] = {
        {"valid text is unchanged", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"lone continuation",
         "a\x80"
         "b",
         "a" + repeat_fffd(1) + "b"},
        {"truncated three-byte",
         "\xE2\x82"
         "a",
         repeat_fffd(1) + "a"},
        {"truncated at end", "a\xF0\x9F\x98", "a" + repeat_fffd(1)},
        {"overlong two-byte", "\xC0\xAF", repeat_fffd(2)},
        {"overlong three-byte", "\xE0\x80\xAF", repeat_fffd(3)},
        {"surrogate", "\xED\xA0\x80", repeat_fffd(3)},
        {"above U+10FFFF", "\xF4\x90\x80\x80", repeat_fffd(4)},
        {"invalid lead bytes", "\xFE\xFF", repeat_fffd(2)},
        // The example of the Unicode standard's U+FFFD substitution practice.
        {"standard example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a" + repeat_fffd(3) + "b" + repeat_fffd(1) + "c" + repeat_fffd(2) + "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_utf8_lossy(c.input), c.expected);
        EXPECT_EQ(is_valid_utf8(c.input), c.input == c.expected);
    }
}

TEST(Utf8, ValidPrefixStopsAtTheFirstInvalidByte) {
    EXPECT_EQ(valid_utf8_prefix("abcdefghijkl\xC3\xA9xyz\xC3"), 17u);
    EXPECT_EQ(valid_utf8_prefix(""), 0u);
    EXPECT_EQ(valid_utf8_prefix(std::string_view("a\0b", 3)), 3u);
}

}  // namespace
}  // namespace quorvel

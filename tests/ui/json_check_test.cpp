/*
 * Checks what check_json and reindent_json do with valid and broken JSON. Each table row is turned
 * into UTF-16, the form the checker takes, and the fault that comes back is compared as the single
 * line json_fault_text makes of it. A separate test looks at the offset, line and column behind
 * that line. The reindent tests compare the exact layout, feed the result in again, and expect
 * broken text to give a fault that prints the same way as the checker's.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ui/json_check.h"
#include "ui/json_reindent.h"

namespace quorvel {
namespace {

// Widens byte by byte, so it is right for ASCII only; a multi-byte UTF-8 character would turn into
// several wrong units.
std::u16string utf16(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Every unit from 0x80 up becomes '~', so a character outside the BMP gives two of them.
std::string ascii(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '~';
    }
    return out;
}

struct FaultCase {
    const char* name;
    std::string_view text;
    std::string_view shown;  // the check line, or "" for valid JSON
};

const FaultCase fault_cases[] = {
    {"valid_object", "{\"a\": [1, -2.5e+3, true, null, \"x\\u00e9\\n\"], \"b\": {}}", ""},
    {"valid_scalar_with_space_around", "  \"just a string\"\n", ""},
    {"deep_nesting_has_no_limit",
     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", ""},
    {"missing_comma_between_members", "{\n  \"a\": 1,\n  \"b\": \"two\" \"c\": 3\n}",
     "line 3, column 14: expected ','"},
    {"missing_comma_between_elements", "[1 2]", "line 1, column 4: expected ','"},
    {"wrong_closer_in_an_object", "{\"a\": 1]", "line 1, column 8: expected ',' or '}'"},
    {"trailing_comma", "{\n  \"a\": 1,\n}", "line 2, column 9: trailing ','"},
    {"trailing_comma_in_an_array", "[1,]", "line 1, column 3: trailing ','"},
    {"missing_colon", "{\"a\" 1}", "line 1, column 6: expected ':'"},
    {"name_without_quotes", "{a: 1}", "line 1, column 2: expected a member name or '}'"},
    {"single_quotes", "{\"a\": 'x'}", "line 1, column 7: names and strings take double quotes"},
    {"comment", "{\"a\": 1, // note\n}", "line 1, column 10: JSON has no comments"},
    {"number_for_a_name", "{\"a\": 1, 2: 3}", "line 1, column 10: expected a member name"},
    {"comment_for_a_value", "[// note\n1]", "line 1, column 2: JSON has no comments"},
    {"string_not_closed_at_the_line_end", "{\"a\": \"open\n}",
     "line 1, column 7: string not closed"},
    {"invalid_escape", "[\"a\\x\"]", "line 1, column 4: invalid escape"},
    {"short_unicode_escape", "[\"\\u12\"]", "line 1, column 3: expected four hex digits after \\u"},
    {"control_character", "[\"a\tb\"]", "line 1, column 4: control character in a string"},
    {"leading_zero", "[01]", "line 1, column 3: invalid number"},
    {"no_digit_after_the_point", "[1.]", "line 1, column 4: invalid number"},
    {"bare_minus", "[-]", "line 1, column 3: invalid number"},
    {"capital_literal", "[True]",
     "line 1, column 2: true, false and null are written in lower case"},
    {"unknown_word", "[nope]", "line 1, column 2: expected a value"},
    {"unclosed_object_at_the_end", "{\n  \"a\": 1\n\n", "line 2, column 9: expected ',' or '}'"},
    {"unclosed_array_after_a_comma", "[1,\n", "line 1, column 4: expected a value"},
    {"missing_value", "{\"a\": }", "line 1, column 7: expected a value"},
    {"text_after_the_value", "{} {}", "line 1, column 4: text after the end of the value"},
    {"blank", " \n ", "line 1, column 1: expected a value"},
    // A character outside the BMP is one column, as the reader sees it.
    {"columns_count_characters", "[\"\xF0\x9F\x98\x80\" 1]", "line 1, column 6: expected ','"},
};

class JsonCheckTable : public ::testing::TestWithParam<FaultCase> {};

TEST_P(JsonCheckTable, FaultIsShownWhereItIs) {
    const FaultCase& row = GetParam();
    // The box's text is UTF-16: the emoji of the last row takes two units.
    std::u16string text;
    // Copies ASCII bytes one to one and turns the four UTF-8 bytes of the one emoji into its
    // surrogate pair. Adding 3 here and 1 in the loop header steps over all four bytes. Another
    // non-ASCII character in a row would need its own branch.
    for (std::size_t at = 0; at < row.text.size(); ++at) {
        if (row.text.substr(at, 4) == "\xF0\x9F\x98\x80") {
            text += u"\U0001F600";
            at += 3;
        } else {
            text += static_cast<char16_t>(row.text[at]);
        }
    }
    const auto fault = check_json(text);
    EXPECT_EQ(fault ? json_fault_text(*fault) : "", row.shown);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, JsonCheckTable, ::testing::ValuesIn(fault_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(JsonCheck, FaultCarriesTheOffsetInTheBox) {
    const std::u16string text = u"{\n  \"a\": 1\n  \"b\": 2}";
    const auto fault = check_json(text);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->offset, text.find(u"\"b\""));
    EXPECT_EQ(fault->line, 3U);
    EXPECT_EQ(fault->column, 3U);
}

TEST(JsonReindent, KeepsOrderAndSpellingAndChangesOnlyWhiteSpace) {
    const auto formatted = reindent_json(
        utf16(R"( {"z":1.50,"a":[ ],"m":{"k":"\u00e9\"","n":123456789012345678901234567890},)"
              R"("e":{},"l":[true,false,null,-0,1E+2]} )"));
    ASSERT_TRUE(formatted);
    EXPECT_EQ(ascii(*formatted), R"({
  "z": 1.50,
  "a": [],
  "m": {
    "k": "\u00e9\"",
    "n": 123456789012345678901234567890
  },
  "e": {},
  "l": [
    true,
    false,
    null,
    -0,
    1E+2
  ]
})");
    const auto again = reindent_json(*formatted);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *formatted) << "formatting is stable";
}

TEST(JsonReindent, ScalarsAndNonAsciiPassThrough) {
    EXPECT_EQ(reindent_json(u"  \"caf\u00e9 \U0001F600\"  \n"), u"\"caf\u00e9 \U0001F600\"");
    // An empty array stays closed up as [], while the array around it has an element and is opened
    // over lines.
    EXPECT_EQ(reindent_json(u"[[]]"), u"[\n  []\n]");
}

TEST(JsonReindent, InvalidTextGivesItsFault) {
    const auto formatted = reindent_json(u"{\"a\": 1 \"b\": 2}");
    ASSERT_FALSE(formatted);
    EXPECT_EQ(json_fault_text(formatted.error()), "line 1, column 9: expected ','");
}

}  // namespace
}  // namespace quorvel

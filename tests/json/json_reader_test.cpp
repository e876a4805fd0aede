/*
 * Runs parse_json over two tables of texts and turns either outcome into one string, the compact
 * rewrite of the value or the error message, which is compared with the expected one. Since
 * accepted values are seen through write_json, a change in the writer can fail the cases here too.
 * A last test skips the text form and compares built values with parsed ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "json/json_reader.h"
#include "json/json_writer.h"

namespace quorvel {
namespace {

// One row of either table. The name becomes part of the GoogleTest name, so it must be unique
// within its table and consist of letters, digits and underscores.
struct ReadCase {
    const char* name;
    std::string text;
    std::string expected;  // compact rewrite of the value, or the error message
};

// Prints the name alone, because the texts hold control bytes, invalid UTF-8 and long runs of
// brackets that would clutter the output.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Carries no state. It exists so that both tables below run through the same test body.
class ParseJson : public testing::TestWithParam<ReadCase> {};

TEST_P(ParseJson, ReadsValueOrReportsPositionedError) {
    const ReadCase& c = GetParam();
    const Result<JsonValue> value = parse_json(c.text);
    // The prefix keeps the outcomes apart, since no JSON text starts with "error". The value is
    // read only on success, and the error only on failure.
    const std::string got =
        value ? write_json(*value, JsonLayout::Compact) : "error: " + value.error().message;
    EXPECT_EQ(got, c.expected);
}

// The limit is 128 open containers: this text must pass, and with one bracket more the error
// points at column 129, the bracket that goes too far.
const std::string deepest = std::string(128, '[') + std::string(128, ']');
const std::string too_deep = std::string(129, '[') + std::string(129, ']');

// The number cases fix which kind a number gets. 18446744073709551615 is the largest unsigned
// 64-bit value and stays an integer; one more makes it a double, rewritten with the shortest
// digits. "1E2" comes back as "100.0", the point showing that it is no integer. "-0" is an integer
// and loses its sign, while "-0.0" is a double and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseJson,
    testing::Values(
        ReadCase{"all_kinds", " {\"a\":[1,-2,3.5,true,false,null,\"x\",{},[]]}\r\n\t",
                 R"({"a":[1,-2,3.5,true,false,null,"x",{},[]]})"},
        ReadCase{"duplicates_kept", R"({"a":1,"a":2})", R"({"a":1,"a":2})"},
        ReadCase{"i64_max", "9223372036854775807", "9223372036854775807"},
        ReadCase{"u64_max", "18446744073709551615", "18446744073709551615"},
        ReadCase{"above_u64_is_double", "18446744073709551616", "1.8446744073709552e19"},
        ReadCase{"below_i64_is_double", "-9223372036854775809", "-9.223372036854776e18"},
        ReadCase{"fraction_shortened", "1.50", "1.5"},
        ReadCase{"exponent_integer_keeps_point", "1E2", "100.0"},
        ReadCase{"minus_zero_is_integer_zero", "-0", "0"},
        ReadCase{"minus_zero_double", "-0.0", "-0.0"},
        ReadCase{"underflow_is_zero", "1e-400", "0.0"},
        ReadCase{"escapes", R"("\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00")",
                 "\"\\\"\\\\/\\b\\f\\n\\r\\t\xC3\xA9\xF0\x9F\x98\x80\""},
        ReadCase{"nesting_at_limit", deepest, deepest}),
    [](const auto& row) { return std::string(row.param.name); });

// Columns count bytes from 1. Where the text ends too early, the column is the number of bytes on
// the last line, so the empty text gives 0 and "tru" gives 3. A bad escape is reported at the
// character after the backslash, column 3 in these cases, and invalid UTF-8 at the first byte of
// the bad sequence. Messages and positions are compared to the letter, so rewording an error in
// the reader means changing this table.
INSTANTIATE_TEST_SUITE_P(
    Errors, ParseJson,
    testing::Values(
        ReadCase{"empty", "", "error: EOF while parsing a value at line 1 column 0"},
        ReadCase{"only_space", "  \n ", "error: EOF while parsing a value at line 2 column 1"},
        ReadCase{"comment", "// no\n1", "error: expected value at line 1 column 1"},
        ReadCase{"trailing_comma_array", "[1,]", "error: trailing comma at line 1 column 4"},
        ReadCase{"trailing_comma_object", R"({"a":1,})",
                 "error: trailing comma at line 1 column 8"},
        ReadCase{"leading_zero", "01", "error: invalid number at line 1 column 2"},
        ReadCase{"bare_minus", "-", "error: invalid number at line 1 column 1"},
        ReadCase{"dot_without_digits", "1.", "error: invalid number at line 1 column 1"},
        ReadCase{"nan", "NaN", "error: expected value at line 1 column 1"},
        ReadCase{"huge_number", "1e400", "error: number out of range at line 1 column 1"},
        ReadCase{"trailing_text", "[1] x", "error: trailing characters at line 1 column 5"},
        ReadCase{"missing_comma", "[\n1\n,\n2 3]", "error: expected `,` or `]` at line 4 column 3"},
        ReadCase{"key_not_string", "{1:2}", "error: key must be a string at line 1 column 2"},
        ReadCase{"missing_colon", R"({"a" 1})", "error: expected `:` at line 1 column 6"},
        ReadCase{"unclosed_object", R"({"a":1)",
                 "error: EOF while parsing an object at line 1 column 6"},
        ReadCase{"unclosed_string", "\"abc",
                 "error: EOF while parsing a string at line 1 column 4"},
        ReadCase{"bad_literal", "trux", "error: expected ident at line 1 column 4"},
        ReadCase{"cut_literal", "tru", "error: EOF while parsing a value at line 1 column 3"},
        ReadCase{"control_byte", "\"a\x01\"",
                 "error: control character (\\u0000-\\u001F) found while parsing a string at "
                 "line 1 column 3"},
        ReadCase{"raw_line_feed", "\"a\nb\"",
                 "error: control character (\\u0000-\\u001F) found while parsing a string at "
                 "line 1 column 3"},
        ReadCase{"invalid_escape", R"("\x")", "error: invalid escape at line 1 column 3"},
        ReadCase{"short_hex", R"("\u12")", "error: invalid escape at line 1 column 3"},
        ReadCase{"cut_hex", R"("\u12)", "error: EOF while parsing a string at line 1 column 5"},
        ReadCase{"lone_leading_surrogate", R"("\ud800")",
                 "error: lone leading surrogate in hex escape at line 1 column 3"},
        ReadCase{"leading_surrogate_then_letter", R"("\ud800\u0041")",
                 "error: lone leading surrogate in hex escape at line 1 column 3"},
        ReadCase{"lone_trailing_surrogate", R"("\udc00")",
                 "error: lone trailing surrogate in hex escape at line 1 column 3"},
        ReadCase{"invalid_utf8", "[\"\xFF\"]", "error: invalid UTF-8 in string at line 1 column 3"},
        ReadCase{"encoded_surrogate", "\"\xED\xA0\x80\"",
                 "error: invalid UTF-8 in string at line 1 column 2"},
        ReadCase{"overlong", "\"\xC0\xAF\"", "error: invalid UTF-8 in string at line 1 column 2"},
        ReadCase{"cut_sequence", "\"\xE2\x82\"",
                 "error: invalid UTF-8 in string at line 1 column 2"},
        ReadCase{"bytes_outside_strings", "\xC3\xA9", "error: expected value at line 1 column 1"},
        ReadCase{"too_deep", too_deep, "error: recursion limit exceeded at line 1 column 129"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(JsonValue, UnsignedBuiltValuesThatFitSignedEqualParsedOnes) {
    // Equality must not depend on the C++ type a value was built from: the reader gives 5 as Int,
    // so an unsigned 5 has to become Int as well.
    EXPECT_EQ(JsonValue(std::uint64_t{5}), JsonValue(std::int64_t{5}));
    EXPECT_EQ(JsonValue(std::uint64_t{5}).kind(), JsonKind::Int);
    // Does not fit a signed 64-bit integer, so it is the case that keeps the UInt kind.
    EXPECT_EQ(JsonValue(UINT64_MAX).kind(), JsonKind::UInt);
    const Result<JsonValue> parsed = parse_json(R"({"left":120,"maximized":false})");
    // Stops the test on a parse error, because the lines below dereference the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, JsonValue(JsonObject{{"left", 120}, {"maximized", false}}));
    // A missing member is a null pointer, not an error, so this has to hold before the next line
    // follows the pointer.
    ASSERT_NE(parsed->find("left"), nullptr);
    EXPECT_EQ(*parsed->find("left")->as_int(), 120);
    EXPECT_EQ(parsed->find("top"), nullptr);
}

}  // namespace
}  // namespace quorvel

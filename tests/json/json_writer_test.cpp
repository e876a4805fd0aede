/*
 * Pins the exact bytes the JSON writer produces, first for single strings and doubles through the
 * append functions, then for whole trees through write_json in both layouts. Most results are also
 * given back to parse_json, because written text must be readable again and numbers must keep
 * their value and kind. Invalid UTF-8 is the case where the output differs from the input on
 * purpose: the writer repairs what the reader would refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json/json_reader.h"
#include "json/json_writer.h"

namespace quorvel {
namespace {

TEST(AppendJsonString, EscapesOnlyWhatMustBe) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The control-byte text needs its explicit length, as it begins with a NUL that would
    // otherwise end it. In the invalid cases, E2 82 is the start of a real sequence and gives one
    // U+FFFD. ED A0 80 gives three, because A0 may not follow ED and no byte there begins a valid
    // sequence.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\xA8", "\"\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\xA8\""},
        // Invalid UTF-8: one U+FFFD per maximal invalid subsequence, escapes still applied.
        {"a\xFF\nb", "\"a\xEF\xBF\xBD\\nb\""},
        {"\x80", "\"\xEF\xBF\xBD\""},
        {"end \xC3", "\"end \xEF\xBF\xBD\""},
        {"\xE2\x82x", "\"\xEF\xBF\xBDx\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xF0\x9F\x98\"\xC3\xA9", "\"\xEF\xBF\xBD\\\"\xC3\xA9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starts non-empty to show that the function appends and leaves what is already there.
        std::string out = "x";
        append_json_string(out, c.text);
        EXPECT_EQ(out, "x" + c.expected);
    }
}

TEST(AppendJsonDouble, ShortestDigitsInDecimalOrScientificForm) {
    struct Case {
        double value;
        const char* expected;
    };
    // Digits are the fewest that read back to the same double: 0.30000000000000004 needs all 17,
    // since 0.3 names a neighbouring double. Whole values keep ".0" in decimal form. Infinity and
    // NaN have no JSON spelling and become null.
    const Case cases[] = {
        {1.5, "1.5"},
        {100.0, "100.0"},
        {0.1, "0.1"},
        {-123.456, "-123.456"},
        {0.30000000000000004, "0.30000000000000004"},
        {59.049251244903964, "59.049251244903964"},
        {100000.0, "100000.0"},
        {0.0001, "0.0001"},
        {2e6, "2000000.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        // The decimal range starts at 1e-5 itself and ends at the last double below 1e16.
        {1e-5, "0.00001"},
        {-1.2345678901234568e-5, "-0.000012345678901234568"},
        {std::nextafter(1e-5, 0.0), "9.999999999999999e-6"},
        {std::nextafter(1e16, 0.0), "9999999999999998.0"},
        {1e16, "1e16"},
        {9.876543210987654e19, "9.876543210987654e19"},
        {2.5e-7, "2.5e-7"},
        {-1.5e-7, "-1.5e-7"},
        {1e21, "1e21"},
        {1e300, "1e300"},
        {1.7976931348623157e308, "1.7976931348623157e308"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string out;
        append_json_double(out, c.value);
        EXPECT_EQ(out, c.expected);
        // The two values written as null cannot be read back as numbers.
        if (std::isfinite(c.value)) {
            const Result<JsonValue> back = parse_json(out);
            ASSERT_TRUE(back);
            // Null if the text came back as another kind. Without its ".0", 100.0 would be read as
            // an integer and fail here.
            ASSERT_NE(back->as_double(), nullptr);
            EXPECT_EQ(*back->as_double(), c.value);
            // Needed beside the comparison above, because -0.0 == 0.0 is true and would hide a
            // lost sign.
            EXPECT_EQ(std::signbit(*back->as_double()), std::signbit(c.value));
        }
    }
}

TEST(WriteJson, IndentedLayoutPutsEveryItemOnItsOwnLine) {
    const JsonValue value(JsonObject{
        {"list", JsonArray{1, "two", JsonArray{}, JsonObject{}}},
        {"nested", JsonObject{{"flag", true}, {"none", nullptr}}},
        {"big", std::uint64_t{18446744073709551615u}},
    });
    // Each level adds two spaces, empty containers stay on one line, members keep the order they
    // were built in, and no line feed follows the last brace.
    EXPECT_EQ(write_json(value, JsonLayout::Indented),
              "{\n"
              "  \"list\": [\n"
              "    1,\n"
              "    \"two\",\n"
              "    [],\n"
              "    {}\n"
              "  ],\n"
              "  \"nested\": {\n"
              "    \"flag\": true,\n"
              "    \"none\": null\n"
              "  },\n"
              "  \"big\": 18446744073709551615\n"
              "}");
    EXPECT_EQ(
        write_json(value, JsonLayout::Compact),
        R"({"list":[1,"two",[],{}],"nested":{"flag":true,"none":null},"big":18446744073709551615})");
    EXPECT_EQ(write_json(JsonValue(JsonArray{}), JsonLayout::Indented), "[]");
    EXPECT_EQ(write_json(JsonValue("a"), JsonLayout::Indented), "\"a\"");
}

TEST(WriteJson, ReadsBackToTheSameValue) {
    const char* texts[] = {
        R"({"a":[1,-2,3.25,1e-300,"\u0000\n\"","é"],"b":{"c":null,"c":false}})",
        R"([[[[]]],{},-9223372036854775808,18446744073709551615])",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Result<JsonValue> value = parse_json(text);
        ASSERT_TRUE(value);
        // Compares values and not texts, so the white space of the indented layout does not
        // matter.
        for (JsonLayout layout : {JsonLayout::Compact, JsonLayout::Indented}) {
            const Result<JsonValue> again = parse_json(write_json(*value, layout));
            ASSERT_TRUE(again);
            EXPECT_EQ(*again, *value);
        }
    }
}

TEST(WriteJson, RepairsInvalidUtf8InNamesAndStrings) {
    // The name holds a byte that occurs nowhere in UTF-8, the first string ends in the middle of a
    // character, and the second is valid and must pass unchanged.
    const JsonValue value(JsonObject{
        {"bad \xFF name", JsonArray{"caf\xC3", "ok \xC3\xA9"}},
    });
    const char* expected[] = {
        "{\"bad \xEF\xBF\xBD name\":[\"caf\xEF\xBF\xBD\",\"ok \xC3\xA9\"]}",
        "{\n  \"bad \xEF\xBF\xBD name\": [\n    \"caf\xEF\xBF\xBD\",\n    \"ok \xC3\xA9\"\n  ]\n}",
    };
    // Matched by index with the expected texts above, so both arrays must keep the same order.
    const JsonLayout layouts[] = {JsonLayout::Compact, JsonLayout::Indented};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i]);
        const std::string text = write_json(value, layouts[i]);
        EXPECT_EQ(text, expected[i]);
        // What was written must be readable again, or every later read of its file fails.
        EXPECT_TRUE(parse_json(text));
    }
}

}  // namespace
}  // namespace quorvel

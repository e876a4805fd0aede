#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "json/sorted_format.h"
#include "sorted_reference.h"

namespace quorvel {
namespace {

struct SortCase {
    const char* name;
    std::string text;
    std::optional<std::string> expected;
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatJsonSorted : public testing::TestWithParam<SortCase> {};

TEST_P(FormatJsonSorted, RewritesSortedOrRefuses) {
    const SortCase& c = GetParam();
    EXPECT_EQ(format_json_sorted(c.text), c.expected);
    // The tree-based rewrite must agree on every input, valid or not.
    EXPECT_EQ(format_json_sorted(c.text), testing_support::reference_sorted(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatJsonSorted,
    testing::Values(
        SortCase{"members_sorted", R"({"b":1,"a":2})", "{\n  \"a\": 2,\n  \"b\": 1\n}"},
        SortCase{"array_lines", " [1,2] ", "[\n  1,\n  2\n]"},
        SortCase{"last_duplicate_wins", R"({"a":1,"b":0,"a":2})", "{\n  \"a\": 2,\n  \"b\": 0\n}"},
        SortCase{"dropped_duplicate_holds_objects",
                 R"({"a":{"x":{"deep":1}},"b":[{"q":{"r":1}},{}],"a":{"y":2}})",
                 "{\n  \"a\": {\n    \"y\": 2\n  },\n  \"b\": [\n    {\n      \"q\": {\n        "
                 "\"r\": 1\n      }\n    },\n    {}\n  ]\n}"},
        SortCase{"objects_in_arrays_in_order",
                 R"([{"z":{"y":1,"x":[]},"a":{}},[{"k":"v"}],{"m":[{"n":0}]}])",
                 "[\n  {\n    \"a\": {},\n    \"z\": {\n      \"x\": [],\n      \"y\": 1\n    }\n  "
                 "},\n  [\n    {\n      \"k\": \"v\"\n    }\n  ],\n  {\n    \"m\": [\n      {\n  "
                 "      \"n\": 0\n      }\n    ]\n  }\n]"},
        SortCase{"escaped_names_sort_decoded", R"({"\u0062":1,"a":2,"\u0061\"":3})",
                 "{\n  \"a\": 2,\n  \"a\\\"\": 3,\n  \"b\": 1\n}"},
        SortCase{"utf8_byte_order", "{\"\xC3\xA9\":1,\"z\":2,\"Z\":3}",
                 "{\n  \"Z\": 3,\n  \"z\": 2,\n  \"\xC3\xA9\": 1\n}"},
        SortCase{"numbers_rewritten",
                 "[1.50,1e2,-0,0.1e1,18446744073709551615,18446744073709551616,-12,1E-400]",
                 "[\n  1.5,\n  100.0,\n  -0,\n  1.0,\n  18446744073709551615,\n  "
                 "1.8446744073709552e19,\n  -12,\n  0.0\n]"},
        SortCase{"escapes_rewritten", R"(["\u00e9\/\u0001\u001F\"","\ud83d\ude00 \n"])",
                 "[\n  \"\xC3\xA9/\\u0001\\u001f\\\"\",\n  \"\xF0\x9F\x98\x80 \\n\"\n]"},
        SortCase{"repeated_shapes",
                 R"([{"b":1,"a":2,"b":3},{"b":4,"a":5,"b":6},{"b":7,"c":8,"b":9},{"b":0,"a":0}])",
                 "[\n  {\n    \"a\": 2,\n    \"b\": 3\n  },\n  {\n    \"a\": 5,\n    \"b\": 6\n  "
                 "},\n  {\n    \"b\": 9,\n    \"c\": 8\n  },\n  {\n    \"a\": 0,\n    \"b\": 0\n  "
                 "}\n]"},
        SortCase{"lone_scalar", " 42 ", "42"},
        SortCase{"empty_containers", R"({"a":{},"b":[]})", "{\n  \"a\": {},\n  \"b\": []\n}"},
        SortCase{"at_depth_limit", std::string(128, '[') + std::string(128, ']'),
                 testing_support::reference_sorted(std::string(128, '[') + std::string(128, ']'))},
        SortCase{"too_deep", std::string(129, '[') + std::string(129, ']'), std::nullopt},
        SortCase{"not_json", "{not json", std::nullopt}, SortCase{"plain_text", "OK", std::nullopt},
        SortCase{"trailing_comma", "[1,]", std::nullopt},
        SortCase{"trailing_text", "{} {}", std::nullopt}, SortCase{"empty", "", std::nullopt},
        SortCase{"invalid_utf8", "[\"\xC3\"]", std::nullopt},
        SortCase{"lone_surrogate", R"(["\udc00"])", std::nullopt},
        SortCase{"number_too_large", "[1e400]", std::nullopt},
        SortCase{"too_large_in_dropped_duplicate", R"({"a":1e400,"a":1})", std::nullopt},
        SortCase{"leading_zero", "[01]", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FormatJsonSorted, WritesNumbersAsPeopleWriteThem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        // Integers that fit 64 bits stand as they are, "-0" included.
        {"-0", "-0"},
        {"100000", "100000"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551615", "18446744073709551615"},
        // Every other number is a double: decimal from 1e-5 to below 1e16, else scientific.
        {"1e5", "100000.0"},
        {"1E-4", "0.0001"},
        {"2e+6", "2000000.0"},
        {"1.500", "1.5"},
        {"-0.0", "-0.0"},
        {"1e-400", "0.0"},
        {"-1e-400", "-0.0"},
        {"0.00001", "0.00001"},
        {"0.0000099999999999999991", "9.999999999999999e-6"},
        {"9999999999999998.0", "9999999999999998.0"},
        {"1e16", "1e16"},
        {"10000000000000000.0", "1e16"},
        {"98765432109876543210", "9.876543210987654e19"},
        {"-98765432109876543210", "-9.876543210987654e19"},
        {"2.5E-07", "2.5e-7"},
        {"1e300", "1e300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_json_sorted(c.text), c.expected);
        EXPECT_EQ(format_json_sorted(c.text), testing_support::reference_sorted(c.text));
    }
}

// Cut at any budget, the rewrite is exactly the start of the whole one: inside names, escapes,
// rewritten numbers and indentation, at the end and past it; and a text that does not parse
// still gives nothing.
TEST(FormatJsonSorted, PrefixIsTheStartOfTheWholeRewrite) {
    const std::string documents[] = {
        R"({"b":[1,{"d":"\u00e9\n","c":1.50}],"a\"":{"z":[],"y":{}},"a":-0})",
        R"([[[["deep"]]],1e2,18446744073709551616,"\ud83d\ude00",true,false,null])",
        "{\"\xC3\xA9\":\"caf\xC3\xA9\",\"e\":[\"\\u0001\"]}",
        " 42 ",
        R"("lone")",
        "[]",
    };
    for (const std::string& document : documents) {
        const std::optional<std::string> whole = format_json_sorted(document);
        ASSERT_TRUE(whole.has_value()) << document;
        for (std::size_t budget = 0; budget <= whole->size() + 1; ++budget) {
            SCOPED_TRACE(document + " within " + std::to_string(budget));
            const std::optional<SortedPrefix> prefix = format_json_sorted_prefix(document, budget);
            ASSERT_TRUE(prefix.has_value());
            EXPECT_EQ(prefix->text, whole->substr(0, budget));
            EXPECT_EQ(prefix->complete, whole->size() <= budget);
        }
    }
    for (const char* broken : {"{not json", "[1,]", "[\"\xC3\"]", "[1e400]", "[1] x"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(format_json_sorted_prefix(broken, 2), std::nullopt);
        EXPECT_EQ(format_json_sorted_prefix(broken, 1000), std::nullopt);
    }
}

// Objects nested in objects down to the given depth, each beside a padding string of `pad`
// bytes and a name that sorts before it, so that every level is still open at a cut.
std::string object_chain(std::size_t depth, std::size_t pad) {
    std::string text;
    for (std::size_t level = 0; level < depth; ++level) {
        text += R"({"z":")" + std::string(pad, 'p') + R"(","b":1,"a":)";
    }
    text += "[]";
    text += std::string(depth, '}');
    return text;
}

// Bodies a response can bring: those of the other tests, the fuzz seeds, large ones with
// members that sort from the far end, deep chains of objects, and broken ones.
std::vector<std::string> prefix_bodies() {
    std::vector<std::string> bodies = {
        R"({"b":[1,{"d":"\u00e9\n","c":1.50}],"a\"":{"z":[],"y":{}},"a":-0})",
        R"({"a":{"x":{"deep":1}},"b":[{"q":{"r":1}},{}],"a":{"y":2}})",
        R"({"\u0062":1,"a":2,"\u0061\"":3,"\u0062":{"k\tk":[{"\u00e9":null}]}})",
        "{\"\xC3\xA9\":1,\"z\":2,\"Z\":3}",
        "[1.50,1e2,-0,0.1e1,18446744073709551615,18446744073709551616,-12,1E-400]",
        R"(["\u00e9\/\u0001\u001F\"","\ud83d\ude00 \n"])",
        " \t\r\n{ \"b\" : [ 1 , 2 ] , \"a\" : { } } \n",
        std::string(128, '[') + std::string(128, ']'),
        std::string(129, '[') + std::string(129, ']'),
        object_chain(40, 3),
        object_chain(128, 3),
        object_chain(129, 3),
        object_chain(128, 20'000),
        "{not json",
        "[1,]",
        R"({"a":1e400,"a":1})",
        "[\"\xC3\"]",
        "{} {}",
    };
    std::string wide = "{";
    for (int i = 20'000; i > 0; --i) {
        wide += "\"k" + std::to_string(i) + "\":{\"y\":[" + std::to_string(i) + ",\"v\"],\"x\":0},";
    }
    wide += "\"k\":\"last\"}";
    bodies.push_back(wide);
    bodies.push_back("[" + wide + "," + wide + "]");
    const std::filesystem::path corpus = QUORVEL_FUZZ_CORPUS_DIR;
    for (const char* target : {"response_body", "json_reader", "json_line_spans"}) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus / target)) {
            std::ifstream file(entry.path(), std::ios::binary);
            bodies.emplace_back(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
        }
    }
    return bodies;
}

// The start of the rewrite is written from objects listed as they are reached, not from an
// index over the whole text: at every cut it must match the indexed rewrite byte for byte,
// refuse the same texts, and fall back where deep chains would be listed level by level.
TEST(FormatJsonSorted, PrefixMatchesTheIndexedRewriteOverBodies) {
    for (const std::string& body : prefix_bodies()) {
        SCOPED_TRACE(body.substr(0, 60));
        const std::optional<std::string> whole = format_json_sorted(body);
        if (body.size() < 100'000) {
            EXPECT_EQ(whole, testing_support::reference_sorted(body));
        }
        if (!whole) {
            EXPECT_EQ(format_json_sorted_prefix(body, 0), std::nullopt);
            EXPECT_EQ(format_json_sorted_prefix(body, SIZE_MAX), std::nullopt);
            continue;
        }
        const std::size_t size = whole->size();
        for (const std::size_t budget : {std::size_t{0}, std::size_t{1}, size / 3, size / 2 + 7,
                                         size - 1, size, size + 1, std::size_t{SIZE_MAX}}) {
            SCOPED_TRACE(budget);
            const std::optional<SortedPrefix> prefix = format_json_sorted_prefix(body, budget);
            ASSERT_TRUE(prefix.has_value());
            EXPECT_TRUE(prefix->text == whole->substr(0, budget));
            EXPECT_EQ(prefix->complete, size <= budget);
        }
    }
}

}  // namespace
}  // namespace quorvel

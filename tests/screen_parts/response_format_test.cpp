/*
 * Checks how a response becomes the text and colours on screen: elapsed time, size, status, head
 * listing and body. A body passes through two steps, format_response_body and then
 * cut_for_display, and the last test requires format_body_for_display to equal the two in a row.
 * The header lists text_plain and json_type serve both body tests, so changing them affects both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_parts/response_format.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// The unit is chosen before rounding: 999.6 ms is still below a second and shows as "1000 ms", not
// "1.00 s".
TEST(FormatElapsed, MillisecondsBelowOneSecondThenSeconds) {
    struct Case {
        std::chrono::nanoseconds elapsed;
        const char* expected;
    };
    const Case cases[] = {
        {0ns, "0 ms"},         {400us, "0 ms"},
        {153'700us, "154 ms"}, {999'600us, "1000 ms"},
        {1000ms, "1.00 s"},    {1'234'500us, "1.23 s"},
        {65s, "65.00 s"},      {3'600'005ms, "3600.01 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(format_elapsed(c.elapsed), c.expected);
    }
}

// Units are steps of 1024, also chosen before rounding, so one byte short of a megabyte shows as
// "1024.0 KB". 3,000,000 / 1,048,576 is about 2.86, shown as "2.9 MB".
TEST(FormatSize, BytesKilobytesMegabytes) {
    struct Case {
        std::uint64_t bytes;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1'048'575, "1024.0 KB"},
        {1'048'576, "1.0 MB"},
        {3'000'000, "2.9 MB"},
        {52'428'800, "50.0 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(format_size(c.bytes), c.expected);
    }
}

// One row of the parameterised test. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct BodyCase {
    const char* name;
    std::string body;
    std::vector<NameValue> headers;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup; without it, a failure would print the raw
// bytes of the struct.
void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatResponseBody : public testing::TestWithParam<BodyCase> {};

// A body is formatted when its type says JSON or when it looks like an object or array: "[1,2]" is
// formatted even as text/plain. Text that does not parse comes back unchanged.
TEST_P(FormatResponseBody, PrettyPrintsJsonAndLeavesTheRest) {
    const BodyCase& c = GetParam();
    EXPECT_EQ(format_response_body(c.body, c.headers), c.expected);
}

const std::vector<NameValue> text_plain = {{"content-type", "text/plain"}};
const std::vector<NameValue> json_type = {{"content-type", "application/json"}};
// Valid JSON, 129 arrays deep, which must come back unformatted because of its depth.
const std::string deep = std::string(129, '[') + std::string(129, ']');

// Some rows show one rule from both sides: 1.50 becomes 1.5 under a JSON type, since the number is
// parsed and written anew, but stays 1.50 without a type.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatResponseBody,
    testing::Values(
        BodyCase{"array_as_text_plain", "[1,2]", text_plain, "[\n  1,\n  2\n]"},
        BodyCase{
            "object_members_sorted", " \n{\"b\":1,\"a\":{}}", {}, "{\n  \"a\": {},\n  \"b\": 1\n}"},
        BodyCase{"scalar_with_json_type", "42", json_type, "42"},
        BodyCase{"problem_json_any_case",
                 "\"x\"",
                 {{"Server", "s"}, {"CONTENT-TYPE", "Application/Problem+JSON"}},
                 "\"x\""},
        BodyCase{
            "json_charset_type", "1.50", {{"Content-Type", "text/json; charset=utf-8"}}, "1.5"},
        BodyCase{"scalar_without_json_type", "42", text_plain, "42"},
        BodyCase{"number_text_untouched_without_type", "1.50", {}, "1.50"},
        BodyCase{"not_json", "{not json", {}, "{not json"},
        BodyCase{"json_type_but_text", "OK", json_type, "OK"}, BodyCase{"empty", "", json_type, ""},
        BodyCase{"too_deep_unchanged", deep, json_type, deep},
        BodyCase{"invalid_utf8_unchanged", "[\"\xC3\x28\"]", json_type, "[\"\xC3\x28\"]"},
        BodyCase{"other_header_named_like_type",
                 "{\"a\":1}x",
                 {{"x-content-type", "json"}},
                 "{\"a\":1}x"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CutForDisplay, KeepsWholeCharactersWithinTheLimit) {
    // Counted in bytes: two newlines, three for the ellipsis and 24 for the rest. The marker comes
    // on top of the limit, so a cut text can be longer than response_display_limit.
    EXPECT_EQ(response_truncation_marker.size(), 29u);
    const std::string exact(response_display_limit, 'a');
    EXPECT_EQ(cut_for_display(exact), exact);

    const std::string long_text(3'000'000, 'b');
    const std::string cut = cut_for_display(long_text);
    EXPECT_EQ(
        cut, std::string(response_display_limit, 'b') + "\n\n\xE2\x80\xA6 (truncated for display)");

    // A three-byte character straddling the limit goes whole.
    std::string straddling(response_display_limit - 1, 'c');
    // The character takes bytes limit - 1 to limit + 1, counted from 0, so a plain cut at the
    // limit would leave one byte of it and break the UTF-8.
    straddling += "\xE2\x82\xAC tail";
    EXPECT_EQ(cut_for_display(straddling), std::string(response_display_limit - 1, 'c') +
                                               std::string(response_truncation_marker));
    // One ending exactly at the limit stays.
    std::string ending(response_display_limit - 3, 'd');
    ending += "\xE2\x82\xAC tail";
    EXPECT_EQ(cut_for_display(ending), std::string(response_display_limit - 3, 'd') +
                                           "\xE2\x82\xAC" +
                                           std::string(response_truncation_marker));
}

// The space after the status stays when the reason is empty, as does the one after the colon of an
// empty header. The blank line stays even with no headers.
TEST(FormatHeadListing, StatusLineThenHeaders) {
    ResponseSummary response;
    response.version = "HTTP/1.1";
    response.status = 200;
    response.reason = "OK";
    response.headers = {{"content-type", "text/plain"}, {"x-a", ""}};
    EXPECT_EQ(format_head_listing(response),
              "HTTP/1.1 200 OK\n\ncontent-type: text/plain\nx-a: \n");
    response.status = 299;
    response.reason = "";
    response.headers.clear();
    EXPECT_EQ(format_head_listing(response), "HTTP/1.1 299 \n\n");
    EXPECT_EQ(status_badge_text(599, ""), "599 ");
    EXPECT_EQ(status_badge_text(200, "OK"), "200 OK");
}

// Only 2xx, 3xx and 4xx have brushes of their own; the other values tested, 0, 101, 199, 500 and
// 600, are critical, the same pair that error_brushes() returns.
TEST(StatusBrushes, ByStatusClass) {
    const StatusBrushes success{"SystemFillColorSuccessBrush",
                                "SystemFillColorSuccessBackgroundBrush"};
    const StatusBrushes attention{"SystemFillColorAttentionBrush",
                                  "SystemFillColorAttentionBackgroundBrush"};
    const StatusBrushes caution{"SystemFillColorCautionBrush",
                                "SystemFillColorCautionBackgroundBrush"};
    const StatusBrushes critical{"SystemFillColorCriticalBrush",
                                 "SystemFillColorCriticalBackgroundBrush"};
    struct Case {
        std::uint16_t status;
        StatusBrushes expected;
    };
    const Case cases[] = {{200, success},  {299, success},  {301, attention}, {399, attention},
                          {404, caution},  {499, caution},  {500, critical},  {101, critical},
                          {199, critical}, {600, critical}, {0, critical}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(status_brushes(c.status), c.expected);
    }
    EXPECT_EQ(error_brushes(), critical);
}

// The display text of a body is the whole pretty-printed body cut for display, for bodies
// just within the limit, just past it, with a character straddling it, and those that are not
// JSON at all.
TEST(FormatBodyForDisplay, IsTheWholeFormattedBodyCut) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<NameValue> headers;
    };
    // length counts the bytes between the quotes, tail included, so the body is length + 2 bytes:
    // limit - 2 fills the limit exactly.
    const auto quoted = [](std::size_t length, std::string_view tail = "") {
        return "\"" + std::string(length - tail.size(), 'q') + std::string(tail) + "\"";
    };
    const std::size_t limit = response_display_limit;
    // Each item has its members out of order, so formatting must both sort and indent them. The
    // body is 16 * items + 1 bytes, 1,440,001 for 90,000 items.
    const auto array_of = [](std::size_t items) {
        std::string body = "[";
        for (std::size_t i = 0; i < items; ++i) {
            body += i == 0 ? "{\"b\":1,\"a\":\"x\"}" : ",{\"b\":1,\"a\":\"x\"}";
        }
        return body + "]";
    };
    // In character_across_the_limit the euro sign covers bytes limit - 2 to limit, so its last
    // byte falls outside; one byte less and it ends exactly at the limit. In large_broken_json the
    // stray comma lies past the limit, so a result based only on the displayed part would miss
    // that the body is not JSON.
    const Case cases[] = {
        // A lone string is written as it stands: its length sets the output's exactly.
        {"one_short_of_the_limit", quoted(limit - 3), json_type},
        {"at_the_limit", quoted(limit - 2), json_type},
        {"one_past_the_limit", quoted(limit - 1), json_type},
        {"two_past_the_limit", quoted(limit), json_type},
        {"character_across_the_limit", quoted(limit, "\xE2\x82\xAC"), json_type},
        {"character_ending_at_the_limit", quoted(limit - 1, "\xE2\x82\xAC"), json_type},
        {"large_array_by_its_look", array_of(90'000), {}},
        {"large_text", std::string(limit + 500, 't'), text_plain},
        {"large_broken_json", "[" + std::string(limit + 500, '1') + ",]", json_type},
        {"small_json", "{\"b\":1,\"a\":2}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(format_body_for_display(c.body, c.headers),
                  cut_for_display(format_response_body(c.body, c.headers)));
    }
}

}  // namespace
}  // namespace quorvel

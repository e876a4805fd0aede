#include "request/request_url.h"

#include <gtest/gtest.h>

#include <vector>

#include "request/base64.h"
#include "request/percent_encoding.h"

namespace quorvel {
namespace {

struct UrlCase {
    const char* name;
    std::string_view url;
    std::vector<NameValue> params;
    std::string expected;
};

class BuildRequestUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(BuildRequestUrl, CompletesSchemeAndMergesQuery) {
    const UrlCase& c = GetParam();
    const Result<std::string> url = build_request_url(c.url, c.params);
    ASSERT_TRUE(url.has_value()) << url.error().message;
    EXPECT_EQ(*url, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildRequestUrl,
    testing::Values(
        UrlCase{"default_scheme_inner_space_kept", "  h/a b ", {}, "http://h/a b"},
        UrlCase{"upper_case_scheme_kept", "HTTPS://x", {}, "HTTPS://x"},
        UrlCase{"other_scheme_kept", "ftp://x", {}, "ftp://x"},
        UrlCase{"scheme_marker_anywhere", "h/x?next=http://y", {}, "h/x?next=http://y"},
        UrlCase{"appends_to_query", "http://h/p?x=1", {{"a", "1 2"}}, "http://h/p?x=1&a=1%202"},
        UrlCase{"query_mark_at_end", "http://h/p?", {{"a", "b"}}, "http://h/p?a=b"},
        UrlCase{"ampersand_at_end", "http://h/p?x=1&", {{"a", "b"}}, "http://h/p?x=1&a=b"},
        UrlCase{"before_fragment", "http://h/p#top", {{"a", "b"}}, "http://h/p?a=b#top"},
        UrlCase{
            "fragment_holding_query_mark", "http://h/p#x?y", {{"a", "b"}}, "http://h/p?a=b#x?y"},
        UrlCase{"fragment_without_params_untouched", "h/p#x", {}, "http://h/p#x"},
        UrlCase{"several_and_empty_value",
                "h",
                {{"a", ""}, {"a", "&="}, {"\u00e9", "~"}},
                "http://h?a=&a=%26%3D&%C3%A9=~"}),
    [](const auto& row) { return row.param.name; });

TEST(BuildRequestUrlErrors, BlankUrlAsksForOne) {
    const std::vector<NameValue> params{{"a", "b"}};
    for (const std::string_view blank : {"", "  \t\u00a0"}) {
        const Result<std::string> url = build_request_url(blank, params);
        ASSERT_FALSE(url.has_value());
        EXPECT_EQ(url.error().message, "Enter a request URL.");
    }
}

TEST(PercentEncodeComponent, KeepsOnlyUnreservedBytes) {
    EXPECT_EQ(percent_encode_component("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(percent_encode_component(" &+=/?#%\u00e9"), "%20%26%2B%3D%2F%3F%23%25%C3%A9");
    EXPECT_EQ(percent_encode_component(std::string_view("\0\xff", 2)), "%00%FF");
}

TEST(EncodeBase64, StandardAlphabetWithPadding) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},        {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"user:", "dXNlcjo="}, {"\xfb\xff\xbf", "+/+/"}};
    for (const auto& [bytes, encoded] : cases) {
        EXPECT_EQ(encode_base64(bytes), encoded);
    }
}

}  // namespace
}  // namespace quorvel

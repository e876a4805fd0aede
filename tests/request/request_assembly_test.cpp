#include "request/request_assembly.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

// A tab's contents; the defaults are an empty GET with no rows.
struct TabInput {
    std::vector<KeyValue> params;
    std::vector<KeyValue> headers;
    std::vector<KeyValue> cookies;
    Auth auth;
    int body_type = 0;
    std::string body;
};

struct AssemblyCase {
    const char* name;
    TabInput input;
    std::vector<NameValue> params;
    std::vector<NameValue> headers;
    std::optional<std::string> body;
    std::string api_key_header = {};
};

class PrepareOutgoingRequest : public testing::TestWithParam<AssemblyCase> {};

TEST_P(PrepareOutgoingRequest, AssemblesFieldsInOrder) {
    const AssemblyCase& c = GetParam();
    const TabInput& in = c.input;
    const OutgoingRequest request = prepare_outgoing_request(
        "get", " h/p ", in.params, in.headers, in.cookies, in.auth, in.body_type, in.body);
    EXPECT_EQ(request.method, "get");
    EXPECT_EQ(request.url, " h/p ");
    EXPECT_EQ(request.params, c.params);
    EXPECT_EQ(request.headers, c.headers);
    EXPECT_EQ(request.body, c.body);
    EXPECT_EQ(request.api_key_header, c.api_key_header);
}

Auth basic(std::string user, std::string password) {
    return {.kind = AuthKind::Basic, .username = std::move(user), .password = std::move(password)};
}
Auth bearer(std::string token) {
    return {.kind = AuthKind::Bearer, .token = std::move(token)};
}
Auth api_key(std::string key, std::string value, bool in_query) {
    return {.kind = AuthKind::ApiKey,
            .key = std::move(key),
            .value = std::move(value),
            .in_query = in_query};
}

INSTANTIATE_TEST_SUITE_P(Rows, PrepareOutgoingRequest,
                         testing::Values(AssemblyCase{
                             "only_enabled_rows_with_key",
                             {.params = {{"", "v", true}, {"k", "1", false}, {"a", " 1 ", true}},
                              .headers = {{"X", "1", true}, {"x", "2", true}, {"Y", "", false}}},
                             {{"a", " 1 "}},
                             {{"X", "1"}, {"x", "2"}},
                             std::nullopt}),
                         [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Cookies, PrepareOutgoingRequest,
    testing::Values(AssemblyCase{"appended_when_no_cookie_header",
                                 {.headers = {{"A", "1"}}, .cookies = {{"a", "1"}, {"b", "2"}}},
                                 {},
                                 {{"A", "1"}, {"Cookie", "a=1; b=2"}},
                                 std::nullopt},
                    AssemblyCase{"merged_into_first_typed_header",
                                 {.headers = {{"cookie", "s=9;  "}, {"A", "1"}, {"Cookie", "t=1"}},
                                  .cookies = {{"a", "1"}, {"off", "x", false}, {"b", "2"}}},
                                 {},
                                 {{"cookie", "s=9; a=1; b=2"}, {"A", "1"}, {"Cookie", "t=1"}},
                                 std::nullopt},
                    AssemblyCase{"replaces_blank_typed_value",
                                 {.headers = {{"COOKIE", " \t"}}, .cookies = {{"a", " 1"}}},
                                 {},
                                 {{"COOKIE", "a= 1"}},
                                 std::nullopt},
                    AssemblyCase{"none_kept_leaves_typed_header",
                                 {.headers = {{"Cookie", "s=9;"}}, .cookies = {{"a", "1", false}}},
                                 {},
                                 {{"Cookie", "s=9;"}},
                                 std::nullopt}),
    [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Auth, PrepareOutgoingRequest,
    testing::Values(
        AssemblyCase{"basic_replaces_typed_authorization_at_end",
                     {.headers = {{"authorization", "x"}, {"A", "1"}},
                      .auth = basic("Aladdin", "open sesame")},
                     {},
                     {{"A", "1"}, {"Authorization", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="}},
                     std::nullopt},
        AssemblyCase{"basic_empty_password",
                     {.auth = basic("user", "")},
                     {},
                     {{"Authorization", "Basic dXNlcjo="}},
                     std::nullopt},
        AssemblyCase{"basic_both_empty_keeps_typed",
                     {.headers = {{"Authorization", "x"}}, .auth = basic("", "")},
                     {},
                     {{"Authorization", "x"}},
                     std::nullopt},
        AssemblyCase{"bearer_trimmed_replaces_any_case",
                     {.headers = {{"AUTHORIZATION", "x"}}, .auth = bearer(" t0k ")},
                     {},
                     {{"Authorization", "Bearer t0k"}},
                     std::nullopt},
        AssemblyCase{"bearer_blank_keeps_typed",
                     {.headers = {{"Authorization", "x"}}, .auth = bearer("   ")},
                     {},
                     {{"Authorization", "x"}},
                     std::nullopt},
        AssemblyCase{
            "api_key_header_replaces_ignoring_case",
            {.headers = {{"x-key", "typed"}, {"A", "1"}}, .auth = api_key(" X-Key ", " v ", false)},
            {},
            {{"A", "1"}, {"X-Key", " v "}},
            std::nullopt,
            "X-Key"},
        AssemblyCase{"api_key_query_replaces_exact_name",
                     {.params = {{"k", "1"}, {"K", "2"}}, .auth = api_key("k", "v", true)},
                     {{"K", "2"}, {"k", "v"}},
                     {},
                     std::nullopt},
        AssemblyCase{"api_key_blank_name_does_nothing",
                     {.auth = api_key(" ", "v", false)},
                     {},
                     {},
                     std::nullopt},
        AssemblyCase{"kind_none_ignores_fields",
                     {.auth = {.kind = AuthKind::None, .username = "u", .token = "t"}},
                     {},
                     {},
                     std::nullopt}),
    [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Body, PrepareOutgoingRequest,
    testing::Values(
        AssemblyCase{"json_adds_content_type_after_auth",
                     {.auth = bearer("t"), .body_type = 1, .body = " {}\n"},
                     {},
                     {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}},
                     " {}\n"},
        AssemblyCase{"typed_content_type_wins",
                     {.headers = {{"content-type", "text/xml"}}, .body_type = 3, .body = "<a/>"},
                     {},
                     {{"content-type", "text/xml"}},
                     "<a/>"},
        AssemblyCase{
            "disabled_content_type_does_not_count",
            {.headers = {{"Content-Type", "text/xml", false}}, .body_type = 4, .body = "a=1"},
            {},
            {{"Content-Type", "application/x-www-form-urlencoded"}},
            "a=1"},
        AssemblyCase{
            "text_type", {.body_type = 2, .body = "x"}, {}, {{"Content-Type", "text/plain"}}, "x"},
        AssemblyCase{
            "empty_body_sends_nothing", {.body_type = 1, .body = ""}, {}, {}, std::nullopt},
        AssemblyCase{
            "type_none_sends_nothing", {.body_type = 0, .body = "x"}, {}, {}, std::nullopt},
        AssemblyCase{
            "nothing_selected_sends_nothing", {.body_type = -1, .body = "x"}, {}, {}, std::nullopt},
        AssemblyCase{
            "multipart_text_never_sent", {.body_type = 5, .body = "x"}, {}, {}, std::nullopt},
        AssemblyCase{"file_text_never_sent", {.body_type = 6, .body = "x"}, {}, {}, std::nullopt},
        AssemblyCase{
            "unknown_type_sends_body_without_type", {.body_type = 7, .body = "x"}, {}, {}, "x"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace quorvel

/*
 * Checks that resolve_request replaces variable references in exactly those parts of a typed
 * request that will be sent. Most tests build a VariableScope from a small set of environments,
 * resolve an entry through it and compare the fields. Parts that are not sent carry names bound
 * nowhere, so a resolver that looked at them would refuse the whole request and fail the test.
 */
#include "variables/request_resolution.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// Binds `host` globally and `token`, `k` and `v` in the active environment, so a resolved request
// shows that both levels are used. Only `token` is secret.
Environments staging() {
    Environments environments;
    Variable token{"token", "s3cr3t"};
    token.secret = true;
    environments.globals = {{"host", "example.org"}};
    environments.environments.push_back({"Staging", {token, {"k", "K"}, {"v", "V"}}});
    environments.active = "Staging";
    return environments;
}

// Has a reference in each kind of field that the first test covers. {{off}} and {{unused}} are
// bound nowhere and sit in a disabled row and in a field of another auth kind.
HistoryEntry typed_request() {
    HistoryEntry typed;
    typed.method = "POST";
    typed.url = "https://{{host}}/{{k}}";
    typed.params = {{"{{k}}", "{{v}}", true}, {"{{off}}", "{{off}}", false}};
    typed.headers = {{"X-{{k}}", "{{v}}", true}};
    typed.cookies = {{"{{k}}", "{{token}}", true}};
    typed.auth.kind = AuthKind::Bearer;
    typed.auth.token = "{{token}}";
    typed.auth.password = "{{unused}}";  // Basic is not the selected kind
    typed.body_type = "JSON";
    typed.body = R"({"k": "{{v}}"})";
    return typed;
}

TEST(RequestResolution, ResolvesEveryPartThatIsSent) {
    const Environments environments = staging();
    const VariableScope scope(environments);
    auto resolved = resolve_request(typed_request(), scope);
    ASSERT_TRUE(resolved) << resolve_problem_text(resolved.error(), "Staging");
    EXPECT_EQ(resolved->url, "https://example.org/K");
    // The disabled row comes through as typed and keeps its place; it is neither resolved nor
    // dropped.
    EXPECT_EQ(resolved->params,
              (std::vector<KeyValue>{{"K", "V", true}, {"{{off}}", "{{off}}", false}}));
    EXPECT_EQ(resolved->headers, (std::vector<KeyValue>{{"X-K", "V", true}}));
    EXPECT_EQ(resolved->cookies, (std::vector<KeyValue>{{"K", "s3cr3t", true}}));
    EXPECT_EQ(resolved->auth.token, "s3cr3t");
    EXPECT_EQ(resolved->auth.password, "{{unused}}");
    EXPECT_EQ(resolved->body, R"({"k": "V"})");
    EXPECT_EQ(resolved->method, "POST");
}

TEST(RequestResolution, EachAuthKindResolvesItsOwnFields) {
    const Environments environments = staging();
    const VariableScope scope(environments);
    HistoryEntry typed;
    // The strings are username, password, token, key and value. {{x}} has no binding, so success
    // alone shows that the three fields Basic does not use were left unread.
    typed.auth = {AuthKind::Basic, "{{k}}", "{{token}}", "{{x}}", "{{x}}", "{{x}}", false};
    auto basic = resolve_request(typed, scope);
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->auth.username, "K");
    EXPECT_EQ(basic->auth.password, "s3cr3t");
    // The same with the roles turned round: now only key and value can be resolved.
    typed.auth = {AuthKind::ApiKey, "{{x}}", "{{x}}", "{{x}}", "{{k}}", "{{token}}", true};
    auto api_key = resolve_request(typed, scope);
    ASSERT_TRUE(api_key);
    EXPECT_EQ(api_key->auth.key, "K");
    EXPECT_EQ(api_key->auth.value, "s3cr3t");
}

// The streamed bodies: a multipart form's enabled parts and a file body's path.
TEST(RequestResolution, MultipartPartsAndTheBodyFileAreResolvedWhenTheirTypeIsSent) {
    const Environments environments = staging();
    const VariableScope scope(environments);
    HistoryEntry typed;
    typed.body_type = "Multipart form";
    // An enabled text part with a typed type, an enabled file part and a disabled part, whose
    // unbound name must not matter.
    typed.parts = {{"{{k}}", "{{v}}", "", std::nullopt, "text/{{k}}", true},
                   {"f", "", "/tmp/{{k}}.bin", 3, "", true},
                   {"{{off}}", "{{off}}", "", std::nullopt, "", false}};
    auto multipart = resolve_request(typed, scope);
    ASSERT_TRUE(multipart) << resolve_problem_text(multipart.error(), "Staging");
    EXPECT_EQ(multipart->parts[0], (FormPart{"K", "V", "", std::nullopt, "text/K", true}));
    // A file part has its path resolved: "/tmp/{{k}}.bin" with k = "K" gives "/tmp/K.bin".
    EXPECT_EQ(multipart->parts[1].file, "/tmp/K.bin");
    EXPECT_EQ(multipart->parts[2].name, "{{off}}");
    // The parts stay in the entry while the type changes, so one entry holds both bodies and the
    // type alone decides which of them is resolved.
    typed.body_type = "File";
    typed.body_file = "/data/{{k}}.json";
    auto file = resolve_request(typed, scope);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body_file, "/data/K.json");
    EXPECT_EQ(file->parts, typed.parts);  // not the body sent
    typed.body_file = "{{missing}}";
    // Shows that the path is really looked up under this type: an unbound name in it refuses the
    // request.
    EXPECT_FALSE(resolve_request(typed, scope));
}

TEST(RequestResolution, BodyOfTypeNoneIsNotSentSoNotResolved) {
    // A scope without any variables, in which looking up {{missing}} would have to fail.
    const VariableScope scope;
    HistoryEntry typed;
    typed.body_type = "None";
    typed.body = "{{missing}}";
    auto resolved = resolve_request(typed, scope);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->body, "{{missing}}");
}

TEST(RequestResolution, UnknownNamesOfAllPartsRefuseTogether) {
    const Environments environments = staging();
    const VariableScope scope(environments);
    HistoryEntry typed = typed_request();
    // The two unbound names are in different parts, so the error has to gather them over the whole
    // request instead of stopping at the first. The order is that of the parts, address before
    // auth. {{off}} and {{unused}} are in the entry too but are not reported.
    typed.url = "https://{{hostname}}/";
    typed.auth.token = "{{bearer}}";
    auto resolved = resolve_request(typed, scope);
    ASSERT_FALSE(resolved);
    // The environment's name is only wording added by the caller; the same error with an empty
    // name reads "(no environment)".
    EXPECT_EQ(resolve_problem_text(resolved.error(), scope.environment_name()),
              "Unknown variables: {{hostname}}, {{bearer}} (environment: Staging).");
    EXPECT_EQ(resolve_problem_text(resolved.error(), ""),
              "Unknown variables: {{hostname}}, {{bearer}} (no environment).");
}

TEST(RequestResolution, CycleRefusesWithItsPath) {
    Environments environments;
    // Each of the two values refers to the other, so following them would never end.
    environments.globals = {{"a", "{{b}}"}, {"b", "{{a}}"}};
    const VariableScope scope(environments);
    HistoryEntry typed;
    typed.url = "{{a}}";
    auto resolved = resolve_request(typed, scope);
    ASSERT_FALSE(resolved);
    // The path ends with the name it began with, which shows where the circle closes.
    EXPECT_EQ(resolve_problem_text(resolved.error(), ""), "variable cycle: a \u2192 b \u2192 a.");
}

TEST(RequestResolution, MaskedResolutionHidesSecretsOnly) {
    const Environments environments = staging();
    const VariableScope scope(environments);
    // Masking goes by the variable and not by the field: `token` is hidden as bearer token and as
    // cookie value, while the address, made of `host` and `k`, stays readable.
    auto masked = resolve_request(typed_request(), scope, {SecretDisplay::Masked});
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->auth.token, "\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(masked->cookies[0].value, "\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(masked->url, "https://example.org/K");
}

}  // namespace
}  // namespace quorvel

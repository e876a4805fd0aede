/*
 * Checks the Resolver, which replaces references in a text with values from a VariableScope and
 * collects what it could not resolve. A table covers binding, nesting, cycles, masking and the
 * built-in dollar names, each case with a new scope and resolver. The tests after it cover what a
 * table cannot state: random values, an active name without an environment, and problems collected
 * over several calls. One process variable is set before any test runs, because a case reads it.
 */
#include "variables/resolver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "variables/variable_limits.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

Variable plain(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}

Variable secret(std::string name, std::string value) {
    Variable variable{std::move(name), std::move(value)};
    variable.secret = true;
    return variable;
}

// A moment with a known text: 2026-12-30T16:34:42Z.
constexpr auto fixed_now = std::chrono::system_clock::time_point(1798648482s);

// One text with its bindings and all that resolving it should leave behind. An empty `unknown` and
// an empty `nesting` mean that no problem is expected, and the default for `secrets` lets most
// cases leave it out.
struct ResolveCase {
    const char* title;
    std::vector<Variable> globals;
    std::vector<Variable> staging;  // the active environment, "Staging"
    std::string text;
    std::string expected;
    std::vector<std::string> unknown;
    std::string nesting;
    SecretDisplay secrets = SecretDisplay::Plain;
};

class ResolveTable : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTable, ResolvesTextAndReportsProblems) {
    const ResolveCase& c = GetParam();
    Environments environments;
    environments.globals = c.globals;
    // The environment is added even when a case gives it no variables, so "Staging" is active in
    // each case.
    environments.environments.push_back({"Staging", c.staging});
    environments.active = "Staging";
    const VariableScope scope(environments);
    // The time is passed in, so the timestamp cases can expect fixed text.
    Resolver resolver(scope, {c.secrets, fixed_now});
    EXPECT_EQ(resolver.resolve(c.text), c.expected);
    // Problems are read after resolve(), which still returns a text when it meets one; both are
    // compared.
    EXPECT_EQ(resolver.problem().unknown, c.unknown);
    EXPECT_EQ(resolver.problem().nesting, c.nesting);
}

// Variables v1 to v<length>, each referring to the next, with the last one holding "end". A length
// of 3 gives v1 = {{v2}}, v2 = {{v3}}, v3 = end, so resolving {{v1}} goes exactly `length` levels
// deep.
std::vector<Variable> chain_of(std::size_t length) {
    std::vector<Variable> chain;
    for (std::size_t i = 1; i <= length; ++i) {
        chain.push_back(plain("v" + std::to_string(i),
                              i == length ? "end" : "{{v" + std::to_string(i + 1) + "}}"));
    }
    return chain;
}

// Taken from the resolver's own constant, so the masked cases follow a change of it.
const std::string mask(masked_secret);

// An unknown reference stays as typed, but one that closes a cycle or goes too deep becomes empty
// text: a = "x{{a}}" gives "x". Unknown names are listed once, in the order met, also when found
// inside a value. Values are resolved before they are joined, and the result is not scanned again:
// "{{" and "b}}" make "{{b}}", which stays. A chain of 16 variables resolves and one of 17 is
// reported with its path.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTable,
    testing::Values(
        ResolveCase{"plain",
                    {},
                    {plain("host", "example.org")},
                    "https://{{host}}/x",
                    "https://example.org/x",
                    {},
                    ""},
        ResolveCase{"spaces", {}, {plain("host", "h")}, "{{  host\t}}", "h", {}, ""},
        ResolveCase{
            "no references", {}, {}, "{\"a\": {\"b\": []}}", "{\"a\": {\"b\": []}}", {}, ""},
        ResolveCase{"environment overrides globals",
                    {plain("host", "global"), plain("port", "80")},
                    {plain("host", "staging")},
                    "{{host}}:{{port}}",
                    "staging:80",
                    {},
                    ""},
        ResolveCase{"disabled row is not bound",
                    {plain("host", "global")},
                    {Variable{"host", "off", false}},
                    "{{host}}",
                    "global",
                    {},
                    ""},
        ResolveCase{"nesting",
                    {plain("scheme", "https")},
                    {plain("base", "{{scheme}}://{{host}}"), plain("host", "example.org")},
                    "{{base}}/a",
                    "https://example.org/a",
                    {},
                    ""},
        ResolveCase{"unknown stays as typed, each once",
                    {},
                    {plain("a", "{{token}}")},
                    "{{host}}/{{ token }}/{{a}}/{{host}}",
                    "{{host}}/{{ token }}/{{token}}/{{host}}",
                    {"host", "token"},
                    ""},
        ResolveCase{"malformed stays as typed",
                    {},
                    {plain("a", "x")},
                    "{{ }} {{a b}} {{ {{a}}",
                    "{{ }} {{a b}} {{ x",
                    {},
                    ""},
        ResolveCase{"value is not scanned twice",
                    {},
                    {plain("a", "{{"), plain("b", "b}}")},
                    "{{a}}{{b}}",
                    "{{b}}",
                    {},
                    ""},
        ResolveCase{"self cycle",
                    {},
                    {plain("a", "x{{a}}")},
                    "{{a}}",
                    "x",
                    {},
                    "variable cycle: a \u2192 a"},
        ResolveCase{"cycle shown from where it starts",
                    {},
                    {plain("x", "{{a}}"), plain("a", "{{b}}"), plain("b", "{{a}}")},
                    "{{x}}",
                    "",
                    {},
                    "variable cycle: a \u2192 b \u2192 a"},
        ResolveCase{
            "nesting at the limit", {}, chain_of(variable_nesting_limit), "{{v1}}", "end", {}, ""},
        ResolveCase{"nesting past the limit",
                    {},
                    chain_of(variable_nesting_limit + 1),
                    "{{v1}}",
                    "",
                    {},
                    "variables nested deeper than 16 levels: v1 \u2192 v2 \u2192 v3 \u2192 v4 "
                    "\u2192 v5 \u2192 v6 \u2192 v7 \u2192 v8 \u2192 v9 \u2192 v10 \u2192 v11 "
                    "\u2192 v12 \u2192 v13 \u2192 v14 \u2192 v15 \u2192 v16 \u2192 v17"},
        ResolveCase{"secret sent plain",
                    {},
                    {secret("token", "s3cr3t")},
                    "Bearer {{token}}",
                    "Bearer s3cr3t",
                    {},
                    ""},
        ResolveCase{"secret masked",
                    {},
                    {secret("token", "s3cr3t")},
                    "Bearer {{token}}",
                    "Bearer " + mask,
                    {},
                    "",
                    SecretDisplay::Masked},
        ResolveCase{"secret inside a plain variable masked",
                    {},
                    {secret("token", "s3cr3t"), plain("auth", "Bearer {{token}}")},
                    "{{auth}}",
                    "Bearer " + mask,
                    {},
                    "",
                    SecretDisplay::Masked},
        ResolveCase{"timestamps",
                    {},
                    {},
                    "{{$timestamp}} {{ $isoTimestamp }}",
                    "1798648482 2026-12-30T16:34:42Z",
                    {},
                    ""},
        ResolveCase{"env", {}, {}, "{{$env.QUORVEL_RESOLVER_TEST}}", "from the process", {}, ""},
        ResolveCase{"unset env and unknown dollar names are unknown",
                    {},
                    {},
                    "{{$env.QUORVEL_RESOLVER_UNSET}} {{$nope}} {{$env.}}",
                    "{{$env.QUORVEL_RESOLVER_UNSET}} {{$nope}} {{$env.}}",
                    {"$env.QUORVEL_RESOLVER_UNSET", "$nope", "$env."},
                    ""}),
    [](const testing::TestParamInfo<ResolveCase>& param) {
        // Test names may hold only letters, digits and underscores, so "self cycle" becomes
        // "self_cycle". Titles have to differ after this change too, as names in a suite must be
        // unique.
        std::string name;
        for (const char c : std::string_view(param.param.title)) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can have.
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

// Sets up the variable for the "env" case once for the whole program, before the first test. The
// "unset" case relies on QUORVEL_RESOLVER_UNSET not being in the environment.
class ResolverEnvironment : public testing::Environment {
  public:
    // The last argument replaces a value the process may have inherited, so the expected text is
    // certain.
    void SetUp() override { ::setenv("QUORVEL_RESOLVER_TEST", "from the process", 1); }
};
// Registered while globals are initialised, since it has to happen before the tests are started.
// GoogleTest owns the object and deletes it; the constant is there to make the call happen.
const testing::Environment* const resolver_environment =
    testing::AddGlobalTestEnvironment(new ResolverEnvironment);

// 8-4-4-4-12 lower-case hexadecimal digits, version 4, variant 10xx.
bool is_uuid_v4(std::string_view text) {
    // Comes first because the checks below index up to position 35.
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes follow the groups: 8 digits put one at 8, and each group of 4 puts the next
        // one 5 further on, at 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Position 14 starts the third group and holds the version. Position 19 starts the fourth; a
    // digit whose top two bits are 10 is one of 8, 9, a and b.
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

TEST(Resolver, EachUuidIsFreshAndOfVersionFour) {
    const VariableScope scope;
    Resolver resolver(scope);
    const std::string text = resolver.resolve("{{$uuid}} {{$uuid}}");
    // Two ids of 36 characters and a space make 73. This is an ASSERT because substr(37) throws on
    // a text shorter than that.
    ASSERT_EQ(text.size(), 73u);
    EXPECT_TRUE(is_uuid_v4(text.substr(0, 36))) << text;
    EXPECT_TRUE(is_uuid_v4(text.substr(37))) << text;
    // Both ids come from one call on one resolver, so a value kept for the name would show up
    // here.
    EXPECT_NE(text.substr(0, 36), text.substr(37));
}

// An active name that matches no environment is not an error: the scope behaves as if none were
// chosen, and the "Staging" value for the same name must not be used.
TEST(Resolver, NoActiveEnvironmentLeavesOnlyGlobals) {
    Environments environments;
    environments.globals = {plain("host", "global")};
    environments.environments.push_back({"Staging", {plain("host", "staging")}});
    environments.active = "Gone";  // names no environment
    const VariableScope scope(environments);
    EXPECT_EQ(scope.environment_name(), "");
    Resolver resolver(scope);
    EXPECT_EQ(resolver.resolve("{{host}}"), "global");
    // find() also tells where a binding came from; for a global it is this fixed label.
    EXPECT_EQ(scope.find("host")->source, "Globals");
}

// One resolver is used for two texts, the way a request with several parts needs it.
TEST(Resolver, ProblemsGatherOverTextsAndNeverHoldValues) {
    Environments environments;
    environments.environments.push_back({"Staging", {secret("token", "s3cr3t")}});
    environments.active = "Staging";
    const VariableScope scope(environments);
    Resolver resolver(scope);
    EXPECT_EQ(resolver.resolve("{{a}}"), "{{a}}");
    // {{a}} is unknown for the second time here and must not be listed twice, while the new name
    // is added behind it. The secret is replaced in the result, but only names go into the
    // problem.
    EXPECT_EQ(resolver.resolve("{{token}}{{b}}{{a}}"), "s3cr3t{{b}}{{a}}");
    EXPECT_EQ(resolver.problem().unknown, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace quorvel

#include "request/method_check.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct MethodCase {
    const char* name;
    std::string_view input;
    std::string expected;  // the method, or the error message
    bool ok;
};

class ValidateMethod : public testing::TestWithParam<MethodCase> {};

TEST_P(ValidateMethod, GivesTrimmedTokenOrMessage) {
    const MethodCase& c = GetParam();
    const Result<std::string> method = validate_method(c.input);
    if (c.ok) {
        ASSERT_TRUE(method.has_value()) << method.error().message;
        EXPECT_EQ(*method, c.expected);
    } else {
        ASSERT_FALSE(method.has_value()) << *method;
        EXPECT_EQ(method.error().message, c.expected);
    }
}

const std::string separators_text =
    " is not a valid HTTP method (no spaces or separators allowed).";

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateMethod,
    testing::Values(MethodCase{"lower_case_kept", "  post \t", "post", true},
                    MethodCase{"extension_method", "M-SEARCH", "M-SEARCH", true},
                    MethodCase{"webdav", "PROPFIND", "PROPFIND", true},
                    MethodCase{"all_token_symbols", "!#$%&'*+-.^_`|~09", "!#$%&'*+-.^_`|~09", true},
                    MethodCase{"unicode_spaces_trimmed", "\u00a0GET\u3000", "GET", true},
                    MethodCase{"empty", "", "Enter an HTTP method.", false},
                    MethodCase{"only_white_space", " \u2003\n", "Enter an HTTP method.", false},
                    MethodCase{"inner_space", " GET /x ", "\"GET /x\"" + separators_text, false},
                    MethodCase{"separator", "GE(T", "\"GE(T\"" + separators_text, false},
                    MethodCase{"non_ascii", "G\u00c9T", "\"G\u00c9T\"" + separators_text, false},
                    MethodCase{"control", "GE\x01T", "\"GE\x01T\"" + separators_text, false}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace quorvel

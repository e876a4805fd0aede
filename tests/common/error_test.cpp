#include "common/error.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ErrorText, DisplayShowsMessageAndCodeOrCodeAlone) {
    EXPECT_EQ(display_text(make_error("access denied")), "access denied (0x80004005)");
    EXPECT_EQ(display_text(Error{0x802B000A, ""}), "0x802B000A");
    EXPECT_EQ(display_text(Error{0x1, "x"}), "x (0x00000001)");
}

TEST(ErrorText, StructuredFormEscapesQuotesBackslashesAndControls) {
    const Error error{0x80004005, "say \"hi\"\\\n\t\x01"};
    EXPECT_EQ(structured_text(error),
              R"(Error { code: HRESULT(0x80004005), message: "say \"hi\"\\\n\t\u{1}" })");
    EXPECT_EQ(structured_text(Error{0x80070002, ""}),
              R"(Error { code: HRESULT(0x80070002), message: "" })");
}

TEST(ErrorText, OsErrorNamesTheSystemMessageAndNumber) {
    const Error error = os_error(ENOENT);
    EXPECT_EQ(error.code, generic_failure_code);
    EXPECT_EQ(error.message, "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace quorvel

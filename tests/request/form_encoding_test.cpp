#include "request/form_encoding.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(FormEncoding, RowsEncodeWithPlusForSpaceAndDecodeBack) {
    struct Case {
        const char* name;
        std::vector<KeyValue> rows;
        std::string text;
    };
    const Case cases[] = {
        {"plain", {{"a", "1", true}, {"b", "", true}}, "a=1&b="},
        {"reserved_and_space",
         {{"q s", "x&y=z+%", true}, {"é", "~-._", true}},
         "q+s=x%26y%3Dz%2B%25&%C3%A9=~-._"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encode_form_rows(c.rows), c.text);
        EXPECT_EQ(decode_form_body(c.text), c.rows);
    }
}

TEST(FormEncoding, DisabledOrNamelessRowsAreLeftOutAndOddTextIsKept) {
    EXPECT_EQ(encode_form_rows(std::vector<KeyValue>{
                  {"off", "1", false}, {"", "orphan", true}, {"on", "2", true}}),
              "on=2");
    EXPECT_EQ(decode_form_body("&&flag&a=b=c&%zz=%4&%41=%"),
              (std::vector<KeyValue>{
                  {"flag", "", true}, {"a", "b=c", true}, {"%zz", "%4", true}, {"A", "%", true}}));
}

}  // namespace
}  // namespace quorvel

/*
 * Pins down how values get into markup: escape_xml turns a string into text that XML can carry,
 * and fill_template puts values into numbered slots. The cases are tables run in a loop, with
 * SCOPED_TRACE naming the row that failed.
 */
#include "screen_parts/markup_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {
namespace {

// An apostrophe stays as it is, so an escaped attribute value belongs between double quotes.
// Escaping twice changes the text, as "&amp;" becomes "&amp;amp;", so a value must be escaped
// exactly once.
TEST(EscapeXml, ReplacesTheFourMarkupCharactersOnly) {
    struct Case {
        std::string_view input;
        std::string_view expected;
    };
    const Case cases[] = {
        {"a<b&\"", "a&lt;b&amp;&quot;"},
        {">", "&gt;"},
        {"it's", "it's"},
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"</TextBlock>", "&lt;/TextBlock&gt;"},
        {"&amp;", "&amp;amp;"},
        {"caf\xC3\xA9 \xE2\x80\x94 {0}", "caf\xC3\xA9 \xE2\x80\x94 {0}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(escape_xml(c.input), c.expected);
    }
}

// What XML cannot hold becomes U+FFFD, the bytes EF BF BD. Bad bytes are replaced one by one: FF
// and the three bytes of the surrogate ED A0 80 give four replacements. Tabs and line breaks
// become references because a parser would turn raw ones in an attribute into spaces. A leading
// "{}" is doubled, since XAML drops the first pair as an escape.
TEST(EscapeXml, WritesOnlyWhatXmlCanCarry) {
    struct Case {
        std::string_view name;
        std::string_view input;
        std::string_view expected;
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL inside the input. Some literals are split before "b", which a
    // hex escape would otherwise take as another digit.
    const Case cases[] = {
        {"line breaks and tab as references", "a\r\nb\tc\n", "a&#13;&#10;b&#9;c&#10;"},
        {"NUL and other controls", "a\0b\x01\x1F"sv,
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"invalid byte and encoded surrogate", "a\xFF\xED\xA0\x80",
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"allowed edges kept", "\x20\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF4\x8F\xBF\xBF",
         "\x20\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
        {"DEL and C1 controls kept", "\x7F\xC2\x85", "\x7F\xC2\x85"},
        {"leading empty braces escaped", "{}", "{}{}"},
        {"leading empty braces before text escaped", "{}x", "{}{}x"},
        {"other braces kept", "{0} {} x", "{0} {} x"},
        {"empty braces after the start kept", " {}", " {}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escape_xml(c.input), c.expected);
    }
}

// A slot is digits alone between braces, so "{0 }" and "{-1}" stay, and "{10}" means the eleventh
// value. Inserted text is not scanned again: with the values "{1}" and "b", slot 0 leaves a
// literal {1} in the result.
TEST(FillTemplate, FillsEverySlotOnceInOnePass) {
    struct Case {
        std::string_view name;
        std::string_view markup;
        std::vector<std::string_view> values;
        std::string_view expected;
    };
    const Case cases[] = {
        {"repeated slot", "{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"value holding a slot is not filled again",
         R"(<T A="{0}" B="{1}"/>)",
         {"{1}", "b"},
         R"(<T A="{1}" B="b"/>)"},
        {"markup extension around a slot",
         R"(Background="{ThemeResource {1}}")",
         {"a", "b"},
         R"(Background="{ThemeResource b}")"},
        {"brace escape stays",
         R"(P='{}{ "name": "value" }')",
         {"a"},
         R"(P='{}{ "name": "value" }')"},
        {"slot without value stays", "{0}{7}", {"a"}, "a{7}"},
        {"not a slot", "{x}{ 0}{0 }{-1}{", {"a"}, "{x}{ 0}{0 }{-1}{"},
        {"slot above nine",
         "{10}{1}",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"},
         "ten1"},
        {"empty value", "<A>{0}</A>", {""}, "<A></A>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fill_template(c.markup, c.values), c.expected);
    }
}

TEST(NamespaceAttributes, AreExactlyTheTwoDeclarations) {
    EXPECT_EQ(namespace_attributes,
              "xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\" "
              "xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\"");
    EXPECT_EQ(monospace_font_family, "Cascadia Mono, Consolas, Courier New");
}

}  // namespace
}  // namespace quorvel

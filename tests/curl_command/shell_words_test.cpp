// Pasted command text split into commands and words as sh, bash and the Windows command
// prompt would split it.
#include "curl_command/shell_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

using Commands = std::vector<ShellCommand>;

// Checks one splitter, split_shell_commands, from tables of pasted text. Good input is compared
// with the complete list of commands and words, and broken input with the complete error message.
// The splitter is handed only the text, so the rows for both shells run through the same test
// body. A last test asks windows_command_form directly which texts count as Windows form. To cover
// a new case, add a row; the test bodies stay as they are.
struct SplitCase {
    // Becomes the end of the test's name, so it must be unique within its instantiation and hold
    // only ASCII letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    std::string text;
    Commands expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Without it, a failure would show the row as raw bytes.
inline void PrintTo(const SplitCase& row, std::ostream* out) {
    *out << row.name;
}

class ShellWordsSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ShellWordsSplit, GivesTheseWords) {
    const SplitCase& c = GetParam();
    auto commands = split_shell_commands(c.text);
    // Must be an ASSERT: it leaves the test on an error, before the next line dereferences a
    // result that holds no value.
    ASSERT_TRUE(commands.has_value()) << commands.error().message;
    EXPECT_EQ(*commands, c.expected);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Posix, ShellWordsSplit,
    testing::Values(
        SplitCase{"plain_words", "curl  -s\thttp://h/x", {{"curl", "-s", "http://h/x"}}},
        SplitCase{"single_quotes_keep_everything",
                  R"(curl -H 'a: $HOME "x" \n `y`')",
                  {{"curl", "-H", R"(a: $HOME "x" \n `y`)"}}},
        SplitCase{"quote_inside_single_quotes", R"(curl 'it'\''s')", {{"curl", "it's"}}},
        SplitCase{"double_quotes_escape_four_characters",
                  R"(curl "a\$b \`c\` \"d\" \\e \n")",
                  {{"curl", R"(a$b `c` "d" \e \n)"}}},
        SplitCase{
            "nothing_is_expanded", "curl $URL \"$TOKEN\" ~", {{"curl", "$URL", "$TOKEN", "~"}}},
        SplitCase{"backslash_outside_quotes", R"(curl a\ b \'c\')", {{"curl", "a b", "'c'"}}},
        SplitCase{"continuation_lines",
                  "curl 'http://h' \\\n  -H 'a: 1' \\\r\n  -d x",
                  {{"curl", "http://h", "-H", "a: 1", "-d", "x"}}},
        SplitCase{"continuation_inside_double_quotes", "curl \"ab\\\ncd\"", {{"curl", "abcd"}}},
        SplitCase{"newline_inside_quotes_is_kept",
                  "curl -d 'a\nb' \"c\r\nd\"",
                  {{"curl", "-d", "a\nb", "c\r\nd"}}},
        SplitCase{"ansi_c_strings",
                  R"(curl $'a\tb\n\x41\101\u00e9\U0001F600\'\\\"\e\cA')",
                  {{"curl", "a\tb\nAA\xc3\xa9\xf0\x9f\x98\x80'\\\"\x1b\x01"}}},
        SplitCase{"adjacent_pieces_make_one_word", R"(curl 'a'"b"c$'d')", {{"curl", "abcd"}}},
        SplitCase{"empty_quoted_word", "curl '' \"\"", {{"curl", "", ""}}},
        SplitCase{"several_commands",
                  "curl a\ncurl b; curl c && curl d || curl e | jq . & wait",
                  {{"curl", "a"},
                   {"curl", "b"},
                   {"curl", "c"},
                   {"curl", "d"},
                   {"curl", "e"},
                   {"jq", "."},
                   {"wait"}}},
        SplitCase{
            "blank_lines_and_comments", "\n  # get it\ncurl a # the URL\n\n", {{"curl", "a"}}},
        SplitCase{"hash_inside_a_word", "curl http://h/#top", {{"curl", "http://h/#top"}}},
        SplitCase{
            "redirections_dropped", "curl a > out.json 2>&1 <in.txt -s", {{"curl", "a", "-s"}}},
        SplitCase{"crlf_lines", "curl a\r\ncurl b\r\n", {{"curl", "a"}, {"curl", "b"}}},
        SplitCase{"non_ascii_kept", "curl 'héllo wörld'", {{"curl", "héllo wörld"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Carets come off first, then quotes and backslashes are read. In escaped_quotes_and_braces,
// ^"^{^\^"a^\^":1^}^" becomes "{\"a\":1}" and then {"a":1}. A caret before two newlines leaves one
// newline in the word, while a caret before a single newline joins the lines.
INSTANTIATE_TEST_SUITE_P(
    Windows, ShellWordsSplit,
    testing::Values(
        SplitCase{"caret_quotes_and_continuations",
                  "curl ^\"https://h/x?a=1^&b=2^\" ^\n  -H ^\"accept: */*^\" ^\n  --compressed",
                  {{"curl", "https://h/x?a=1&b=2", "-H", "accept: */*", "--compressed"}}},
        SplitCase{"escaped_quotes_and_braces",
                  "curl ^\"http://h^\" --data-raw ^\"^{^\\^\"a^\\^\":1^}^\"",
                  {{"curl", "http://h", "--data-raw", R"({"a":1})"}}},
        SplitCase{"caret_newline_newline_is_a_line_break",
                  "curl ^\"http://h^\" ^\n  --data-raw ^\"a^\n\nb^\"",
                  {{"curl", "http://h", "--data-raw", "a\nb"}}},
        SplitCase{"percent_and_caret",
                  "curl ^\"http://h/?q=100^%^25 ^^x^\"",
                  {{"curl", "http://h/?q=100%25 ^x"}}},
        SplitCase{"plain_double_quotes_with_doubled_quotes",
                  "curl \"http://h\" ^\n -H \"x: \"\"y\"\"\" -d \"a\\\"b\"",
                  {{"curl", "http://h", "-H", "x: \"y\"", "-d", "a\"b"}}},
        SplitCase{"crlf_continuations",
                  "curl ^\"http://h^\" ^\r\n  -I\r\ncurl ^\"http://k^\"",
                  {{"curl", "http://h", "-I"}, {"curl", "http://k"}}}),
    [](const auto& row) { return std::string(row.param.name); });

struct BrokenCase {
    const char* name;
    std::string text;
    // Compared whole, so rewording an error in the splitter means changing these rows too.
    std::string message;
};

inline void PrintTo(const BrokenCase& row, std::ostream* out) {
    *out << row.name;
}

class ShellWordsBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(ShellWordsBroken, SaysWhereItBroke) {
    const BrokenCase& c = GetParam();
    auto commands = split_shell_commands(c.text);
    // Stops here on success, since reading error() from a result that holds a value is undefined.
    ASSERT_FALSE(commands.has_value());
    EXPECT_EQ(commands.error().message, c.message);
}

// Positions count from 1 and name the opening quote, not the end of the text. Columns count
// characters: in double_quote_after_non_ascii the quote is character 10 but byte 11, as é takes
// two bytes. In windows_double_quote the caret is column 6 and the quote it escapes is column 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellWordsBroken,
    testing::Values(
        BrokenCase{"single_quote", "curl http://h \\\n  -H 'a: b",
                   "The command is not complete: the single quote at line 2, column 6 is never "
                   "closed."},
        BrokenCase{"double_quote_after_non_ascii", "curl 'é' \"x",
                   "The command is not complete: the double quote at line 1, column 10 is never "
                   "closed."},
        BrokenCase{"ansi_c_string", "curl\n$'a\\'",
                   "The command is not complete: the $'...' string at line 2, column 1 is never "
                   "closed."},
        BrokenCase{"trailing_backslash", "curl x \\",
                   "The command ends inside an escape: the backslash at line 1, column 8 escapes "
                   "nothing."},
        BrokenCase{"windows_double_quote", "curl ^\"http://h ^\n -H x",
                   "The command is not complete: the double quote at line 1, column 7 is never "
                   "closed."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ShellWordsForm, WindowsFormIsRecognisedByItsShape) {
    EXPECT_TRUE(windows_command_form("curl ^\"http://h^\""));
    // A caret ending a line is enough, even with no quotes.
    EXPECT_TRUE(windows_command_form("curl http://h ^\n  -I"));
    EXPECT_FALSE(windows_command_form("curl 'http://h/^x'"));
    // Here ^" does occur, but inside single quotes and with a backslash continuation, so finding
    // that pair anywhere in the text is not enough.
    EXPECT_FALSE(windows_command_form("curl 'a^\"b' \\\n  -I"));
    // Text with no sign of either shell is not taken as Windows form.
    EXPECT_FALSE(windows_command_form("curl http://h"));
}

}  // namespace
}  // namespace quorvel

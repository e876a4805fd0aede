// "Copy as cURL" commands in the shapes the browsers write them (bash and the Windows command
// prompt), each read into the request the browser sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curl_command/curl_import.h"
#include "request_printer.h"

namespace quorvel {
namespace {

struct BrowserCase {
    const char* name;
    std::string command;
    HistoryEntry expected;
    std::vector<std::string> not_imported = {};
};

inline void PrintTo(const BrowserCase& row, std::ostream* out) {
    *out << row.name;
}

class BrowserCommand : public testing::TestWithParam<BrowserCase> {};

TEST_P(BrowserCommand, FillsTheRequestTheBrowserSent) {
    const BrowserCase& c = GetParam();
    auto imported = import_curl_commands(c.command);
    ASSERT_TRUE(imported.has_value()) << imported.error().message;
    ASSERT_EQ(imported->size(), 1U);
    EXPECT_EQ(imported->front().request, c.expected);
    EXPECT_EQ(imported->front().not_imported, c.not_imported);
}

const std::string chrome_agent =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 "
    "Safari/537.36";
const std::string firefox_agent =
    "Mozilla/5.0 (X11; Linux x86_64; rv:125.0) Gecko/20100101 Firefox/125.0";

// The JSON request both Chrome forms below describe.
HistoryEntry chrome_json_post() {
    HistoryEntry e;
    e.method = "POST";
    e.url = "https://api.example.com/v1/items?page=2&sort=name";
    e.headers = {
        {"accept", "application/json, text/plain, */*"},
        {"accept-language", "en-GB,en;q=0.9"},
        {"origin", "https://app.example.com"},
        {"priority", "u=1, i"},
        {"referer", "https://app.example.com/items"},
        {"sec-ch-ua", R"("Chromium";v="124", "Google Chrome";v="124", "Not-A.Brand";v="99")"},
        {"sec-ch-ua-mobile", "?0"},
        {"sec-ch-ua-platform", "\"Linux\""},
        {"user-agent", chrome_agent}};
    e.cookies = {{"session", "abc123"}, {"theme", "dark"}};
    e.auth.kind = AuthKind::Bearer;
    e.auth.token = "eyJhbGciOiJIUzI1NiJ9.e30.abc";
    e.body_type = "JSON";
    e.body = R"({"name":"Zoë 100%","tags":["a&b","<c>"],"n":1})";
    return e;
}

HistoryEntry chrome_note_post() {
    HistoryEntry e;
    e.method = "POST";
    e.url = "https://app.example.com/api/notes";
    e.headers = {{"accept", "*/*"}, {"user-agent", chrome_agent}};
    e.body_type = "JSON";
    e.body = "{\"text\":\"it's\\tdone!\\nline two\",\"path\":\"C:\\\\tmp\"}";
    return e;
}

HistoryEntry chrome_text_post() {
    HistoryEntry e;
    e.method = "POST";
    e.url = "https://app.example.com/api/notes";
    e.headers = {{"accept", "*/*"},
                 {"content-type", "text/plain;charset=UTF-8"},
                 {"user-agent", chrome_agent}};
    e.body_type = "Text";
    e.body = "it's done!\nline two";
    return e;
}

HistoryEntry firefox_form_login() {
    HistoryEntry e;
    e.method = "POST";
    e.url = "https://app.example.com/login";
    e.headers = {{"User-Agent", firefox_agent},
                 {"Accept", "*/*"},
                 {"Accept-Language", "en-US,en;q=0.5"},
                 {"Accept-Encoding", "gzip, deflate, br"},
                 {"Origin", "https://app.example.com"},
                 {"Connection", "keep-alive"},
                 {"Sec-Fetch-Dest", "empty"}};
    e.cookies = {{"sid", "xyz"}, {"lang", "en"}};
    e.body_type = "Form URL-encoded";
    e.body = "user=al%40example.com&pass=p%26ss";
    return e;
}

HistoryEntry firefox_get() {
    HistoryEntry e;
    e.method = "GET";
    e.url = "https://example.org/search?q=caf%C3%A9&page=1";
    e.headers = {{"User-Agent", firefox_agent},
                 {"Accept", "text/html,application/xhtml+xml"},
                 {"Upgrade-Insecure-Requests", "1"}};
    e.body_type = "None";
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    Chrome, BrowserCommand,
    testing::Values(
        BrowserCase{"bash_json_post",
                    "curl 'https://api.example.com/v1/items?page=2&sort=name' \\\n"
                    "  -H 'accept: application/json, text/plain, */*' \\\n"
                    "  -H 'accept-language: en-GB,en;q=0.9' \\\n"
                    "  -H 'authorization: Bearer eyJhbGciOiJIUzI1NiJ9.e30.abc' \\\n"
                    "  -H 'content-type: application/json' \\\n"
                    "  -b 'session=abc123; theme=dark' \\\n"
                    "  -H 'origin: https://app.example.com' \\\n"
                    "  -H 'priority: u=1, i' \\\n"
                    "  -H 'referer: https://app.example.com/items' \\\n"
                    "  -H 'sec-ch-ua: \"Chromium\";v=\"124\", \"Google Chrome\";v=\"124\", "
                    "\"Not-A.Brand\";v=\"99\"' \\\n"
                    "  -H 'sec-ch-ua-mobile: ?0' \\\n"
                    "  -H 'sec-ch-ua-platform: \"Linux\"' \\\n"
                    "  -H 'user-agent: " +
                        chrome_agent +
                        "' \\\n"
                        "  --data-raw '{\"name\":\"Zoë 100%\",\"tags\":[\"a&b\",\"<c>\"],\"n\":1}'",
                    chrome_json_post()},
        BrowserCase{"bash_ansi_c_body",
                    "curl 'https://app.example.com/api/notes' \\\n"
                    "  -H 'accept: */*' \\\n"
                    "  -H 'content-type: application/json' \\\n"
                    "  -H 'user-agent: " +
                        chrome_agent +
                        "' \\\n"
                        "  --data-raw $'{\"text\":\"it\\'s\\\\tdone\\u0021\\\\nline two\","
                        "\"path\":\"C:\\\\\\\\tmp\"}'",
                    chrome_note_post()},
        BrowserCase{
            "windows_json_post",
            "curl ^\"https://api.example.com/v1/items?page=2^&sort=name^\" ^\n"
            "  -H ^\"accept: application/json, text/plain, */*^\" ^\n"
            "  -H ^\"accept-language: en-GB,en;q=0.9^\" ^\n"
            "  -H ^\"authorization: Bearer eyJhbGciOiJIUzI1NiJ9.e30.abc^\" ^\n"
            "  -H ^\"content-type: application/json^\" ^\n"
            "  -b ^\"session=abc123; theme=dark^\" ^\n"
            "  -H ^\"origin: https://app.example.com^\" ^\n"
            "  -H ^\"priority: u=1, i^\" ^\n"
            "  -H ^\"referer: https://app.example.com/items^\" ^\n"
            "  -H ^\"sec-ch-ua: ^\\^\"Chromium^\\^\";v=^\\^\"124^\\^\", ^\\^\"Google "
            "Chrome^\\^\";v=^\\^\"124^\\^\", ^\\^\"Not-A.Brand^\\^\";v=^\\^\"99^\\^\"^\" ^\n"
            "  -H ^\"sec-ch-ua-mobile: ?0^\" ^\n"
            "  -H ^\"sec-ch-ua-platform: ^\\^\"Linux^\\^\"^\" ^\n"
            "  -H ^\"user-agent: " +
                chrome_agent +
                "^\" ^\n"
                "  --data-raw ^\"^{^\\^\"name^\\^\":^\\^\"Zo^ë 100^%^\\^\",^\\^\"tags^\\^\":"
                "^[^\\^\"a^&b^\\^\",^\\^\"^<c^>^\\^\"^],^\\^\"n^\\^\":1^}^\"",
            chrome_json_post()},
        BrowserCase{"windows_line_breaks_in_body",
                    "curl ^\"https://app.example.com/api/notes^\" ^\n"
                    "  -H ^\"accept: */*^\" ^\n"
                    "  -H ^\"content-type: text/plain;charset=UTF-8^\" ^\n"
                    "  -H ^\"user-agent: " +
                        chrome_agent +
                        "^\" ^\n"
                        "  --data-raw ^\"it's done^!^\n\nline two^\"",
                    chrome_text_post()}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Firefox, BrowserCommand,
    testing::Values(
        BrowserCase{
            "posix_form_login",
            "curl 'https://app.example.com/login' -X POST -H 'User-Agent: " + firefox_agent +
                "' -H 'Accept: */*' -H 'Accept-Language: en-US,en;q=0.5' -H "
                "'Accept-Encoding: gzip, deflate, br' -H 'Content-Type: "
                "application/x-www-form-urlencoded' -H 'Origin: https://app.example.com' "
                "-H 'Connection: keep-alive' -H 'Cookie: sid=xyz; lang=en' -H "
                "'Sec-Fetch-Dest: empty' --data-raw "
                "'user=al%40example.com&pass=p%26ss'",
            firefox_form_login()},
        BrowserCase{"posix_get_compressed",
                    "curl 'https://example.org/search?q=caf%C3%A9&page=1' --compressed -H "
                    "'User-Agent: " +
                        firefox_agent +
                        "' -H 'Accept: text/html,application/xhtml+xml' -H "
                        "'Upgrade-Insecure-Requests: 1'",
                    firefox_get()},
        BrowserCase{
            "windows_form_login",
            "curl ^\"https://app.example.com/login^\" -X POST -H ^\"User-Agent: " + firefox_agent +
                "^\" -H ^\"Accept: */*^\" -H ^\"Accept-Language: en-US,en;q=0.5^\" -H "
                "^\"Accept-Encoding: gzip, deflate, br^\" -H ^\"Content-Type: "
                "application/x-www-form-urlencoded^\" -H ^\"Origin: "
                "https://app.example.com^\" -H ^\"Connection: keep-alive^\" -H "
                "^\"Cookie: sid=xyz; lang=en^\" -H ^\"Sec-Fetch-Dest: empty^\" "
                "--data-raw ^\"user=al^%^40example.com^&pass=p^%^26ss^\"",
            firefox_form_login()},
        BrowserCase{"windows_get_compressed",
                    "curl ^\"https://example.org/search?q=caf^%^C3^%^A9^&page=1^\" --compressed "
                    "-H ^\"User-Agent: " +
                        firefox_agent +
                        "^\" -H ^\"Accept: text/html,application/xhtml+xml^\" -H "
                        "^\"Upgrade-Insecure-Requests: 1^\"",
                    firefox_get()}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorvel

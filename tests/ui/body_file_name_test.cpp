#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/body_file_name.h"

namespace quorvel {
namespace {

TEST(BodyFileName, FromTheLastSegmentAndTheContentType) {
    struct Case {
        std::string url;
        std::string content_type;  // empty: no content-type header
        std::string expected;
    };
    const std::string a250(250, 'a');
    std::string e_acute_200;
    for (int i = 0; i < 200; ++i) {
        e_acute_200 += "\xC3\xA9";
    }
    const Case cases[] = {
        {"https://api.example.com/users", "application/json", "users.json"},
        {"https://api.example.com/v1/users/", "application/json; charset=utf-8", "users.json"},
        {"  localhost:8080/items?page=2#top ", "Application/Problem+JSON", "items.json"},
        {"https://x.test/search?q=a/b", "text/html", "search.html"},
        {"https://x.test/users.json", "application/json", "users.json"},
        {"https://x.test/USERS.JSON", "text/json", "USERS.JSON"},
        {"https://x.test/download.php", "application/json", "download.php.json"},
        {"https://x.test/v1.2", "application/json", "v1.2.json"},
        {"https://x.test/photo.JPEG", "image/jpeg", "photo.JPEG"},
        {"https://x.test/photo", "image/jpeg", "photo.jpg"},
        {"https://x.test/feed", "application/atom+xml", "feed.xml"},
        {"https://x.test/data.csv", "text/plain", "data.csv"},
        {"https://x.test/notes", "text/plain", "notes.txt"},
        {"https://x.test/blob", "application/octet-stream", "blob"},
        {"https://x.test/blob", "", "blob"},
        {"https://x.test/", "text/html", "response.html"},
        {"https://x.test", "", "response"},
        {"", "application/json", "response.json"},
        // Nothing that leads out of the folder or hides the file, no control characters.
        {"https://x.test/a%2Fb%5Cc%20d", "", "a_b_c d"},
        {"https://x.test/..%2F..%2Fetc%2Fpasswd", "", "_.._etc_passwd"},
        {"https://x.test/%00%1Fev%0Ail%7F%C2%85name", "", "evilname"},
        {"https://x.test/.hidden", "", "hidden"},
        {"https://x.test/...", "application/json", "response.json"},
        {"https://x.test/%2e%2e", "", "response"},
        {"https://x.test/ends-in-dot. ", "", "ends-in-dot"},
        {"https://x.test/%FFbad%zz", "",
         "\xEF\xBF\xBD"
         "bad%zz"},
        {"https://x.test/caf%C3%A9", "text/csv", "caf\xC3\xA9.csv"},
        // At most 255 bytes, cut between characters.
        {"https://x.test/" + a250 + "bbbbbbbb", "application/json", a250 + ".json"},
        {"https://x.test/" + e_acute_200, "application/json", e_acute_200.substr(0, 250) + ".json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " | " + c.content_type);
        std::vector<NameValue> headers = {{"date", "today"}};
        if (!c.content_type.empty()) {
            headers.push_back({"content-type", c.content_type});
        }
        const std::string name = body_file_name(c.url, headers);
        EXPECT_EQ(name, c.expected);
        EXPECT_LE(name.size(), 255u);
    }
}

}  // namespace
}  // namespace quorvel

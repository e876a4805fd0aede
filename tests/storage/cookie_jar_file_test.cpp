/*
 * Checks that the cookie jar is written with sealed values, read back unchanged, and set aside
 * when it cannot be read. Writing and reading both take the at-rest codec, whose key comes from
 * the fresh folders of the fixture. A read gives the cookies and an optional note for the user; a
 * missing jar gives neither cookies nor note, while a damaged one gives no cookies and a note.
 */
#include "storage/cookie_jar_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "secrets/at_rest_codec.h"
#include "secrets/test_folders.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::write_bytes;

class CookieJarFile : public testing::Test {
  protected:
    // Has to stay the first member, since the paths below are built from it and it sets the
    // environment before any jar is touched.
    TestFolders folders;
    fs::path file = folders.data() / "cookies.json";
    fs::path aside = folders.data() / "cookies.json.damaged";
    // The second cookie covers the bare end: an empty value, expiry 0 and every flag false.
    const std::vector<KeptCookie> cookies = {
        {"example.com", true, "/", true, true, 1900000000, "sid", "s3cr3t-session"},
        {"api.example.com", false, "/v1", false, false, 0, "empty", ""}};
};

TEST_F(CookieJarFile, ValuesAreSealedInAPrivateFileAndReadBack) {
    const Result<CookieJarRead> none = read_cookie_jar(at_rest_secret_codec());
    ASSERT_TRUE(none) << none.error().message;
    EXPECT_TRUE(none->cookies.empty());
    EXPECT_EQ(none->note, std::nullopt);

    ASSERT_TRUE(write_cookie_jar(cookies, at_rest_secret_codec()));
    EXPECT_EQ(cookie_jar_file_path(), file);
    const std::string text = file_bytes(file);
    // Only the value is hidden; the name stays readable in the JSON, as the next check shows.
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\": \"sid\""), std::string::npos) << text;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // No temporary file may stay behind after a successful write.
    EXPECT_FALSE(fs::exists(folders.data() / "cookies.json.tmp"));

    const Result<CookieJarRead> back = read_cookie_jar(at_rest_secret_codec());
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->cookies, cookies);
    EXPECT_EQ(back->note, std::nullopt);
}

// A jar that cannot be read whole is kept aside as it was and the jar starts empty, saying so.
TEST_F(CookieJarFile, ADamagedJarIsKeptAsideAndTheJarStartsEmpty) {
    // In order: text that is not JSON, JSON that is not a list, a value that was never sealed, and
    // a string where expires needs a number.
    const std::string damaged[] = {
        "not json",
        "{}",
        R"([{"domain":"h","path":"/","name":"n","value":"in the clear","expires":0,)"
        R"("subdomains":false,"secure":false,"http_only":false}])",
        R"([{"domain":"h","path":"/","name":"n","value":"","expires":"soon",)"
        R"("subdomains":false,"secure":false,"http_only":false}])",
    };
    // The rounds share one folder, so each damaged jar has to replace the copy set aside in the
    // round before.
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        write_bytes(file, text);
        const Result<CookieJarRead> read = read_cookie_jar(at_rest_secret_codec());
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_TRUE(read->cookies.empty());
        EXPECT_EQ(read->note, "the cookie jar " + file.string() +
                                  " was damaged and is kept aside as " + aside.string() +
                                  "; no cookies are kept from it");
        // The damaged file is moved, not copied, so the next read finds no jar.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(file_bytes(aside), text);
    }
}

}  // namespace
}  // namespace quorvel

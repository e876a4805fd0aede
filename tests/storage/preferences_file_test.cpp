#include "storage/preferences_file.h"

#include <gtest/gtest.h>

#include <string>

#include "json/json_reader.h"
#include "json/json_value.h"
#include "secrets/test_folders.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::write_bytes;

class PreferencesFile : public testing::Test {
  protected:
    TestFolders folders;
    fs::path file = folders.data() / "preferences.json";
};

// Whatever the file holds, the program starts: anything but a true "keep_cookies" is off.
TEST_F(PreferencesFile, AnythingButAStoredTrueIsOff) {
    EXPECT_FALSE(read_preferences().keep_cookies);  // no file
    const struct {
        const char* text;
        bool on;
    } cases[] = {{R"({"keep_cookies": true})", true},
                 {R"({"other": 1, "keep_cookies": true})", true},
                 {R"({"keep_cookies": false})", false},
                 {R"({"keep_cookies": "yes"})", false},
                 {R"([true])", false},
                 {R"({"keep_cookies": tru)", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_bytes(file, c.text);
        EXPECT_EQ(read_preferences().keep_cookies, c.on);
    }
}

// A write keeps the members of other versions, and what it stores is read back.
TEST_F(PreferencesFile, AWriteKeepsTheMembersItDoesNotKnow) {
    write_bytes(file, R"({"theme": "dark", "keep_cookies": false, "later": [1, 2]})");
    ASSERT_TRUE(write_keep_cookies(true));
    EXPECT_TRUE(read_preferences().keep_cookies);
    const Result<JsonValue> stored = parse_json(file_bytes(file));
    ASSERT_TRUE(stored) << file_bytes(file);
    ASSERT_NE(stored->find("theme"), nullptr);
    EXPECT_EQ(*stored->find("theme"), JsonValue("dark"));
    ASSERT_NE(stored->find("later"), nullptr);
    EXPECT_EQ(stored->as_object()->size(), 3u) << file_bytes(file);

    ASSERT_TRUE(write_keep_cookies(false));
    EXPECT_FALSE(read_preferences().keep_cookies);
    // A damaged file gives way to one holding the switch alone.
    write_bytes(file, "{not json");
    ASSERT_TRUE(write_keep_cookies(true));
    EXPECT_TRUE(read_preferences().keep_cookies);
}

}  // namespace
}  // namespace quorvel

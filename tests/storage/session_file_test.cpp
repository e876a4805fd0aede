/*
 * Saves and loads the open tabs as session.json, and checks what happens when that file is absent,
 * blank, damaged or written with other members. Most tests go through save_session and
 * load_session on temporary folders, while read_session and write_session work on text alone with
 * a plain codec. A load has three good outcomes: a session, a damage message, or neither. The
 * damaged cases also follow the file to its new name and then save again, because the bytes set
 * aside must outlive later saves.
 */
#include "storage/session_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/record_json.h"
#include "secrets/at_rest_codec.h"
#include "secrets/test_folders.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::sample_entry;
using testing_support::write_bytes;

// A tab's request as a tab reads it: no time stamp, no outcome.
HistoryEntry typed(std::string url) {
    // The sample brings the three auth secrets that the round trip later searches for in the file.
    HistoryEntry entry = sample_entry(std::move(url));
    entry.timestamp = 0;
    entry.status.reset();
    entry.elapsed_ms.reset();
    return entry;
}

// The tabs cover a full request, one with awkward text and an almost empty one. The second has
// spaces around its URL, a CR LF, quotes, a tab and U+2028, none of which may be trimmed or
// normalized. The selection is the middle tab, so neither a default of 0 nor a fallback to the
// last tab could pass for it.
Session three_tabs() {
    Session session;
    session.tabs.push_back({typed("https://one.test/a?x=1"), "Auth", "Headers", false});
    HistoryEntry custom;
    custom.method = "PURGE";
    custom.url = "  http://user:pw@two.test  ";
    custom.body_type = "Text";
    custom.body = "línea 1\r\nline \"2\"\t\u2028";
    session.tabs.push_back({custom, "Body", "Body", true});
    HistoryEntry fresh;
    fresh.method = "GET";
    fresh.body_type = "None";
    session.tabs.push_back({fresh, "", "", true});
    session.selected = 1;
    return session;
}

// Matches by prefix, since the rest of the name differs from one damaged file to the next.
std::vector<fs::path> set_aside_files(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().filename().string().starts_with("session.json.damaged-")) {
            found.push_back(item.path());
        }
    }
    return found;
}

class SessionFile : public testing::Test {
  protected:
    // Must stay declared before the path below, which is initialized from it; members are
    // initialized in order of declaration.
    TestFolders folders;
    fs::path file = folders.data() / "session.json";
};

// Everything a tab holds comes back, the secrets sealed in the file and opened again, the file
// private to the user and replaced whole.
TEST_F(SessionFile, RoundTripKeepsEveryTabWithItsSecretsSealed) {
    // A missing file is a successful load with neither session nor damage, not an error.
    Result<SessionLoad> none = load_session();
    ASSERT_TRUE(none) << none.error().message;
    EXPECT_FALSE(none->session);
    EXPECT_FALSE(none->damage);

    const Session saved = three_tabs();
    ASSERT_TRUE(save_session(saved));
    EXPECT_EQ(session_file_path(), file);
    // The temporary sibling must be gone once the save has returned.
    EXPECT_FALSE(fs::exists(folders.data() / "session.json.tmp"));
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const std::string text = file_bytes(file);
    EXPECT_TRUE(text.starts_with("{\n  \"selected\": 1,\n  \"tabs\": [\n    {\n")) << text;
    EXPECT_FALSE(text.ends_with('\n'));
    // These are the secrets from sample_entry, searched for as raw bytes. The check after the loop
    // finds the password member with the sealed prefix, so the secrets are absent because they
    // were sealed, not because they were dropped.
    for (const char* secret : {"pa55-w0rd-value", "t0ken-value-xyz", "api-k3y-value"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(text.find(std::string("\"password\": \"") + std::string(sealed_secret_prefix)),
              std::string::npos);

    Result<SessionLoad> loaded = load_session();
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_FALSE(loaded->damage);
    ASSERT_TRUE(loaded->session);
    EXPECT_EQ(*loaded->session, saved);

    // A later save replaces the file; what it held before is gone.
    Session one;
    // Going from three tabs to one, with the selection back at its default, shows that nothing of
    // the earlier session is merged in.
    one.tabs.push_back(saved.tabs[2]);
    ASSERT_TRUE(save_session(one));
    loaded = load_session();
    ASSERT_TRUE(loaded && loaded->session);
    EXPECT_EQ(*loaded->session, one);
}

// What a later version may add is skipped, what it may leave out has its default, and a
// selection past the last tab selects the last.
TEST_F(SessionFile, ReadingToleratesUnknownAndMissingMembers) {
    const std::string text = R"({"version": 7, "tabs": [
        {"request": {"timestamp": 0, "method": "GET", "url": "a", "later": [1, {"x": 2}]}},
        {"colour": "red", "untouched": true,
         "request": {"timestamp": 0, "method": "POST", "url": "b", "body_type": "JSON"}}
    ], "selected": 9})";
    // The text is parsed directly, without a file, and the plain codec means no key is involved.
    const Result<Session> read = read_session(text, plain_secret_codec());
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_EQ(read->tabs.size(), 2u);
    // Two tabs have the indexes 0 and 1, so the stored 9 becomes 1.
    EXPECT_EQ(read->selected, 1u);
    EXPECT_EQ(read->tabs[0].request.url, "a");
    EXPECT_EQ(read->tabs[0].request_page, "");
    EXPECT_FALSE(read->tabs[0].untouched);
    EXPECT_EQ(read->tabs[1].request.body_type, "JSON");
    EXPECT_TRUE(read->tabs[1].untouched);
}

// A file that cannot be the session is moved aside with its bytes intact, never replaced by
// the next save, and the load says where it went; a blank file is simply no session.
TEST_F(SessionFile, ADamagedFileIsKeptAsideAndTheStartHasNoSession) {
    // Halving a valid text gives a file that begins like a real session and breaks off, as an
    // interrupted write would leave it.
    const std::string valid = *write_session(three_tabs(), plain_secret_codec());
    const struct {
        const char* name;
        std::string text;
        // Where this is empty, only the path and "is damaged: " are compared, and the parser's own
        // wording is left open.
        std::string reason;  // the start of why
    } cases[] = {
        {"not JSON", "{tabs", ""},
        {"truncated", valid.substr(0, valid.size() / 2), ""},
        {"an array", "[]", "invalid type"},
        {"no tabs", R"({"selected": 0})", "missing field `tabs`"},
        {"a tab without its request", R"({"tabs": [{"request_page": "Body"}]})",
         "missing field `request`"},
        {"a request without its URL", R"({"tabs": [{"request": {"timestamp": 0, "method": "G"}}]})",
         "missing field `url`"},
        {"a negative selection", R"({"selected": -1, "tabs": []})", "invalid value"},
        {"not UTF-8", "{\"tabs\": [\"\xFF\"]}", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set aside, so that exactly one such file can be expected
        // below. write_bytes creates the folder again.
        fs::remove_all(folders.data());
        write_bytes(file, c.text);
        Result<SessionLoad> loaded = load_session();
        // Damage is not a failed load: the result is a success that carries a message in place of
        // a session.
        ASSERT_TRUE(loaded) << loaded.error().message;
        EXPECT_FALSE(loaded->session);
        ASSERT_TRUE(loaded->damage);
        EXPECT_TRUE(loaded->damage->starts_with(file.string() + " is damaged: " + c.reason))
            << *loaded->damage;
        // The original name has to be free, or the next save would overwrite the only copy of the
        // damaged bytes.
        EXPECT_FALSE(fs::exists(file));
        const std::vector<fs::path> aside = set_aside_files(folders.data());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(loaded->damage->ends_with("; it is kept as " + aside.front().string()))
            << *loaded->damage;
        EXPECT_EQ(file_bytes(aside.front()), c.text);

        // Saving after the damage works as usual, leaves the file set aside untouched, and the
        // following load no longer reports anything.
        ASSERT_TRUE(save_session(three_tabs()));
        EXPECT_EQ(file_bytes(aside.front()), c.text);
        loaded = load_session();
        ASSERT_TRUE(loaded && loaded->session);
        EXPECT_EQ(*loaded->session, three_tabs());
    }

    for (const char* blank : {"", " \n\t"}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        write_bytes(file, blank);
        Result<SessionLoad> loaded = load_session();
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(loaded->session);
        EXPECT_FALSE(loaded->damage);
        // A blank file stays where it is, unchanged, as there is nothing in it worth setting
        // aside.
        EXPECT_EQ(file_bytes(file), blank);
    }
}

// Two damaged files within one second are both kept.
TEST_F(SessionFile, EveryDamagedFileGetsANameOfItsOwn) {
    // Each load moves the file away, so the next write creates session.json anew. The three rounds
    // normally take far less than a second, so a name made from the time in seconds alone would
    // collide.
    for (const char* text : {"first", "second", "third"}) {
        write_bytes(file, text);
        Result<SessionLoad> loaded = load_session();
        ASSERT_TRUE(loaded && loaded->damage);
    }
    std::vector<std::string> kept;
    for (const fs::path& aside : set_aside_files(folders.data())) {
        kept.push_back(file_bytes(aside));
    }
    // The contents are compared without regard to which name each file got.
    std::ranges::sort(kept);
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
}  // namespace quorvel

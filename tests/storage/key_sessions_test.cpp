// Steps of one user's life across sessions that reach the key differently. run_key_sessions.sh
// runs each step in a session of its own, all on the same folders, and names the step in
// QUORVEL_TEST_STEP; run any other way, every step is skipped. Secrets saved where the keyring
// is unlocked must survive every change made where it cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "secrets/key_file.h"
#include "storage/favorites_file.h"
#include "storage/history_log.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

using testing_support::sample_entry;

// getenv gives null for an unset variable, and a string_view must not be built from null, so that
// check comes first. The match is exact: a step name with anything added to it selects no test.
bool is_step(std::string_view step) {
    const char* current = std::getenv("QUORVEL_TEST_STEP");
    return current != nullptr && current == step;
}

// The name goes into the URL as it stands, spaces included, so the same name gives an equal
// favorite in every session. The verify step relies on this to rebuild what an earlier process
// saved.
Favorite with_secrets(const std::string& name) {
    return Favorite{.name = name, .entry = sample_entry("https://" + name + ".example")};
}

Favorite token_only() {
    HistoryEntry entry;
    entry.timestamp = 2;
    entry.method = "GET";
    entry.url = "https://token.example";
    entry.auth.token = "only-a-t0ken";  // kind None: the auth holds nothing but this secret
    return Favorite{.name = "token only", .entry = entry};
}

// The URL is built from the name before the name is moved into the favorite; the other way round
// it could be built from an emptied string.
Favorite without_secrets(std::string name) {
    HistoryEntry entry;
    entry.timestamp = 3;
    entry.method = "GET";
    entry.url = "https://" + name + ".example";
    return Favorite{.name = std::move(name), .entry = entry};
}

// Equal only to a read that succeeded, found a record and names the Secret Service as the place.
// An error or an absent record compares unequal.
const Result<std::optional<KeyRecord>> kept_in_secret_service =
    std::optional(KeyRecord{.place = KeyPlace::SecretService});

// The folder must hold one entry, the record itself, so a key file or a temporary sibling left
// beside it fails the count.
void expect_only_the_record_in_the_key_folder() {
    const std::filesystem::path file = *key_file_path();
    EXPECT_EQ(read_key_record(file), kept_in_secret_service);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// This step has to come first: the later ones delete favorites it adds and count on its history
// entry.
TEST(KeySessions, SealWhereTheKeyringIsUnlocked) {
    if (!is_step("seal")) {
        GTEST_SKIP() << "a step of run_key_sessions.sh";
    }
    // The order matters to the verify step, which expects the newest favorite first. Each of the
    // two "deleted" favorites is removed by one of the later sessions, which leaves "basic" and
    // the token.
    for (const Favorite& favorite :
         {with_secrets("basic"), token_only(), with_secrets("deleted without bus"),
          with_secrets("deleted when locked")}) {
        ASSERT_TRUE(add_favorite(favorite));
    }
    ASSERT_TRUE(append_history_entry(sample_entry("https://history.example")));
    expect_only_the_record_in_the_key_folder();
}

TEST(KeySessions, ChangeWhereTheKeyCannotBeReached) {
    const struct {
        const char* step;
        std::string why;
        std::string added;
        std::string deleted;
    } sessions[] = {
        {"no-bus", "the key is kept in the Secret Service, but no session bus is available",
         "added without bus", "deleted without bus"},
        {"locked", "the Secret Service does not hand out the key (is the keyring locked?)",
         "added when locked", "deleted when locked"},
    };
    // One process plays one of the two sessions. The row found supplies the step name, the
    // expected reason and the favorites to add and delete; with no match the test is skipped.
    const auto* session =
        std::ranges::find_if(sessions, [](const auto& s) { return is_step(s.step); });
    if (session == std::end(sessions)) {
        GTEST_SKIP() << "a step of run_key_sessions.sh";
    }
    // The capture spans all calls down to the exact comparison, so the line about unopened secrets
    // must appear once for the whole session, not once per favorite or per call.
    testing::internal::CaptureStderr();
    Result<std::vector<Favorite>> listed = list_favorites();
    ASSERT_TRUE(listed) << listed.error().message;
    // Without the key the list still loads, with sealed secrets shown as empty strings.
    for (const Favorite& favorite : *listed) {
        SCOPED_TRACE(favorite.name);
        EXPECT_EQ(favorite.entry.auth.password, "");
        EXPECT_EQ(favorite.entry.auth.token, "");
        EXPECT_EQ(favorite.entry.auth.value, "");
    }
    const auto doomed = std::ranges::find(*listed, session->deleted, &Favorite::name);
    ASSERT_NE(doomed, listed->end());
    // The favorite is passed as it was listed, with blank secrets, and the deletion must still
    // find the stored one.
    ASSERT_TRUE(delete_favorite(*doomed));
    // A favorite without secrets needs no key and is saved. One with secrets is refused as a
    // whole, whereas the history entry below is saved with its secrets left out and a line on
    // stderr.
    ASSERT_TRUE(add_favorite(without_secrets(session->added)));
    const Status refused = add_favorite(with_secrets("refused"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "could not protect secrets: " + session->why);
    ASSERT_TRUE(append_history_entry(sample_entry(std::string("https://") + session->step)));

    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "saved secrets cannot be opened in this session: " + session->why +
                  "\nhistory entry saved without its secrets: could not protect secrets: " +
                  session->why + "\n");
    // Failing to reach the key must not lead to a second key being made or to the record being
    // changed.
    expect_only_the_record_in_the_key_folder();
}

TEST(KeySessions, EverySecretReadsBackWhereTheKeyringIsUnlockedAgain) {
    if (!is_step("verify")) {
        GTEST_SKIP() << "a step of run_key_sessions.sh";
    }
    Result<std::vector<Favorite>> listed = list_favorites();
    ASSERT_TRUE(listed) << listed.error().message;
    // Four sealed, two deleted and two added leave four, newest first. This order also fixes that
    // the session without a bus ran before the locked one. Full equality means the sealed secrets
    // of the old favorites came through both rewrites.
    EXPECT_EQ(*listed, (std::vector<Favorite>{without_secrets("added when locked"),
                                              without_secrets("added without bus"), token_only(),
                                              with_secrets("basic")}));

    // One entry comes from each of the three earlier sessions. The newest is first, so the sealed
    // one is at index 2.
    const std::vector<HistoryEntry> history = read_history();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[2], sample_entry("https://history.example"));
    // The expected entry takes its URL from the entry read, so the order of these two is not
    // checked. Only the three auth secrets may be blank; the cookie, the headers and the body must
    // have been kept.
    for (const HistoryEntry& saved_without_key : {history[0], history[1]}) {
        HistoryEntry expected = sample_entry(saved_without_key.url);
        expected.auth.password = expected.auth.token = expected.auth.value = "";
        EXPECT_EQ(saved_without_key, expected);
    }
    expect_only_the_record_in_the_key_folder();
}

}  // namespace
}  // namespace quorvel

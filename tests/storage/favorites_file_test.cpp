/*
 * Checks adding, listing and deleting favorites in one JSON file, including damage, secrets sealed
 * with another key, and processes that write at once or are killed. An add or delete has to read
 * the present list, change it and replace the file as one step; the two-process test would lose
 * entries if another writer got in between. Since a damaged file cannot be read, it also cannot be
 * changed, and its bytes stay as they were. The fork tests fetch the secret key first, so that the
 * children inherit it.
 */
#include "storage/favorites_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "records/record_json.h"
#include "secrets/at_rest_codec.h"
#include "secrets/secret_key.h"
#include "secrets/test_folders.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::sample_entry;
using testing_support::write_bytes;

// Equal arguments give equal favorites, which the delete tests rely on: they build a second copy
// instead of keeping the first.
Favorite favorite(std::string name, std::string url = "https://example.com") {
    return Favorite{.name = std::move(name), .entry = sample_entry(std::move(url))};
}

// A failed result gives an empty list, so compare with a non-empty expectation or check the result
// first.
std::vector<std::string> names_of(const Result<std::vector<Favorite>>& favorites) {
    std::vector<std::string> names;
    if (favorites) {
        for (const Favorite& f : *favorites)
            names.push_back(f.name);
    }
    return names;
}

class FavoritesFile : public testing::Test {
  protected:
    // Must stay declared before the two paths, whose initializers call folders.data().
    TestFolders folders;
    fs::path file = folders.data() / "favorites.json";
    fs::path temporary = folders.data() / "favorites.json.tmp";
};

TEST_F(FavoritesFile, AddPutsNewestFirstAndReplacesTheSameNameExactly) {
    EXPECT_EQ(list_favorites(), std::vector<Favorite>{});
    ASSERT_TRUE(add_favorite(favorite("A", "first")));
    ASSERT_TRUE(add_favorite(favorite("B")));
    ASSERT_TRUE(add_favorite(favorite("a")));
    // Before this call the order is a, B, A. The old A is dropped and the new one goes to the
    // front, giving A, a, B; the lower-case name is a different favorite and stays.
    ASSERT_TRUE(add_favorite(favorite("A", "second")));

    Result<std::vector<Favorite>> listed = list_favorites();
    ASSERT_TRUE(listed) << listed.error().message;
    EXPECT_EQ(names_of(listed), (std::vector<std::string>{"A", "a", "B"}));
    EXPECT_EQ(listed->front(), favorite("A", "second"));
    EXPECT_EQ(favorites_file_path(), file);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(file_bytes(file).ends_with('\n'));
    EXPECT_TRUE(file_bytes(file).starts_with("[\n  {\n    \"name\": \"A\",\n"));
}

TEST_F(FavoritesFile, DeleteRemovesEqualFavoritesOnlyAndAlwaysRewrites) {
    ASSERT_TRUE(add_favorite(favorite("B")));
    ASSERT_TRUE(add_favorite(favorite("A")));
    Favorite changed = favorite("A");
    // One differing secret is enough to make the favorites unequal, although the names match.
    changed.entry.auth.token = "another token";
    ASSERT_TRUE(delete_favorite(changed));  // the file changed since listing: nothing equal
    EXPECT_EQ(names_of(list_favorites()), (std::vector<std::string>{"A", "B"}));

    ASSERT_TRUE(delete_favorite(favorite("A")));
    ASSERT_TRUE(delete_favorite(favorite("B")));
    // Deleting the last favorite leaves an empty array, not a missing file.
    EXPECT_EQ(file_bytes(file), "[]");
}

TEST_F(FavoritesFile, BlankFilesReadEmptyAndALeftoverTemporaryFileIsIgnored) {
    // PrintToString escapes the white space, so that a failure trace shows which text was used.
    for (const char* text : {"", " \n\t", "[]\n   "}) {
        SCOPED_TRACE(testing::PrintToString(text));
        write_bytes(file, text);
        EXPECT_EQ(list_favorites(), std::vector<Favorite>{});
    }
    // Stands for a writer that died before its temporary file replaced the real one. Reading does
    // not look at it, and the next add gets past it and leaves none behind.
    write_bytes(temporary, "half a wri");
    EXPECT_EQ(list_favorites(), std::vector<Favorite>{});
    ASSERT_TRUE(add_favorite(favorite("A")));
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(names_of(list_favorites()), std::vector<std::string>{"A"});
}

TEST_F(FavoritesFile, ADamagedFileFailsEveryOperationAndIsNeverWritten) {
    // Built by the writer itself, so that half of it is a realistic cut and not a hand-made
    // fragment.
    const std::string valid = *write_favorites(std::vector{favorite("A")}, plain_secret_codec());
    const struct {
        const char* name;
        std::string text;
        std::string reason;  // the start of the reader's message
    } cases[] = {
        {"an object", "{\"name\": \"A\"}", ""},
        {"truncated", valid.substr(0, valid.size() / 2), ""},
        {"element without name", "[{\"timestamp\": 1, \"method\": \"GET\", \"url\": \"x\"}]",
         "missing field `name`"},
        {"name twice",
         "[{\"name\": \"a\", \"name\": \"b\", \"timestamp\": 1, \"method\": \"G\", "
         "\"url\": \"x\"}]",
         "duplicate field `name`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(file, c.text);
        // An empty reason leaves just the path and the words after it to be matched, for cases
        // whose exact message is not pinned down.
        const std::string prefix = file.string() + " is damaged: " + c.reason;
        const auto expect_damaged = [&](const Error& error) {
            EXPECT_TRUE(error.message.starts_with(prefix)) << error.message;
            EXPECT_NE(error.message.find(" at line "), std::string::npos) << error.message;
        };
        Result<std::vector<Favorite>> listed = list_favorites();
        ASSERT_FALSE(listed);
        expect_damaged(listed.error());
        Status added = add_favorite(favorite("B"));
        ASSERT_FALSE(added);
        // Adding and deleting must pass on the reader's error unchanged.
        EXPECT_EQ(added.error(), listed.error());
        Status deleted = delete_favorite(favorite("A"));
        ASSERT_FALSE(deleted);
        EXPECT_EQ(deleted.error(), listed.error());
        EXPECT_EQ(file_bytes(file), c.text);
        EXPECT_FALSE(fs::exists(temporary));
    }

    // The byte FF cannot occur in UTF-8. This message is compared whole, because it carries no
    // line or column, unlike the cases above.
    write_bytes(file, "[\"\xFF\"]");
    Result<std::vector<Favorite>> listed = list_favorites();
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.error().message, file.string() + " is not valid UTF-8");
    EXPECT_FALSE(add_favorite(favorite("B")));
    EXPECT_EQ(file_bytes(file), "[\"\xFF\"]");
}

TEST_F(FavoritesFile, SecretsThatCannotBeOpenedShowEmptyAndAreRewrittenAsStored) {
    const SealingSecretCodec other_key([] {
        SecretKey key{};
        key.fill(9);
        return Result<SecretKey>(key);
    });
    Favorite token_only = favorite("token only");
    token_only.entry.auth = Auth{};  // kind None: the auth holds nothing but the secret
    token_only.entry.auth.token = "only-a-t0ken";
    const std::vector<Favorite> sealed_elsewhere = {favorite("all three"), token_only};
    write_bytes(file, *write_favorites(sealed_elsewhere, other_key));
    const std::string before = file_bytes(file);

    Result<std::vector<Favorite>> listed = list_favorites();
    ASSERT_TRUE(listed) << listed.error().message;
    ASSERT_EQ(listed->size(), 2u);
    for (const Favorite& f : *listed) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.entry.auth.password, "");
        EXPECT_EQ(f.entry.auth.token, "");
        EXPECT_EQ(f.entry.auth.value, "");
    }
    // Both calls rewrite the file, and together they cancel out. Equal bytes therefore show that
    // the sealed texts were carried through as stored, not sealed again from the empty values the
    // list shows.
    ASSERT_TRUE(add_favorite(favorite("new")));
    ASSERT_TRUE(delete_favorite(favorite("new")));
    EXPECT_EQ(file_bytes(file), before);
    EXPECT_EQ(read_favorites(file_bytes(file), other_key), sealed_elsewhere);
}

TEST_F(FavoritesFile, TwoProcessesAddingAtOnceLoseNoFavorite) {
    // Fetched before the fork so that both processes start with the same key and neither has to
    // look it up.
    ASSERT_TRUE(per_user_secret_key());
    constexpr int each = 30;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Separate prefixes keep the names distinct; an equal name would replace the other process's
    // favorite and spoil the count.
    const std::string prefix = child == 0 ? "child " : "parent ";
    int failures = 0;
    for (int i = 0; i < each; ++i)
        failures += !add_favorite(favorite(prefix + std::to_string(i)));
    // _exit skips the destructors and test reporting the child inherited. The count is at most 30,
    // so it fits the eight bits of an exit status.
    if (child == 0)
        ::_exit(failures);
    EXPECT_EQ(failures, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Result<std::vector<Favorite>> listed = list_favorites();
    ASSERT_TRUE(listed) << listed.error().message;
    EXPECT_EQ(listed->size(), std::size_t{2 * each});
}

TEST_F(FavoritesFile, AProcessKilledAtAnyMomentWhileAddingNeverLeavesAnUnreadableFile) {
    ASSERT_TRUE(per_user_secret_key());  // looked up once here, not in every child
    // A fixed seed repeats the same series of delays, though the moment each kill lands still
    // depends on scheduling.
    std::mt19937 random(12345);
    for (int round = 0; round < 80; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Runs until the parent's SIGKILL; there is no other way out.
            for (int i = 0;; ++i) {
                // Seven names, f0 to f6, bound the list at seven however many adds get through.
                // Bodies run from 0 to 1,200,000 bytes, so a kill can also land in a long write.
                Favorite f = favorite("f" + std::to_string(i % 7));
                f.entry.body = std::string(static_cast<std::size_t>(i % 5) * 300'000, 'b');
                (void)add_favorite(f);
            }
        }
        // Waits from 0 to 39,999 microseconds, so kills fall at different points of an add, or
        // before the first one.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40'000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // The child must be gone before the file is read. The file is kept between rounds, so
        // later children start from what a killed one left.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        Result<std::vector<Favorite>> listed = list_favorites();
        ASSERT_TRUE(listed) << "round " << round << ": " << listed.error().message;
        EXPECT_LE(listed->size(), 7u);
    }
}

}  // namespace
}  // namespace quorvel

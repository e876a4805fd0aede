/*
 * Checks saving, loading, moving and deleting requests together with the secrets that belong to
 * them. A save splits a request in two: the file in the collection folder gets the text with
 * markers, and a CollectionSecrets store outside that folder gets the values. Loading joins them
 * again by the request's path. Tests often open the store a second time, so that they see what was
 * saved and not what the first object still holds in memory. File times show whether an unchanged
 * save left the disk alone.
 */
#include "collections/request_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "collection_test_support.h"
#include "collections/collection_secrets.h"
#include "collections/collection_tree.h"
#include "collections/request_file.h"
#include "secrets/at_rest_codec.h"
#include "secrets/test_folders.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using collection_testing::file_bytes;
using collection_testing::files_containing;
using collection_testing::write_bytes;

// Puts the secret into the one field that the kind uses. The default branch also takes None, so
// such a request still carries the key name X-Api-Key, and callers pass an empty secret with it.
CollectionRequest request_with_auth(AuthKind kind, std::string secret) {
    CollectionRequest r;
    r.method = "GET";
    r.url = "https://api.example.test/me";
    r.body_type = "None";
    r.auth.kind = kind;
    r.auth.username = "ann";
    switch (kind) {
        case AuthKind::Basic:
            r.auth.password = std::move(secret);
            break;
        case AuthKind::Bearer:
            r.auth.token = std::move(secret);
            break;
        default:
            r.auth.key = "X-Api-Key";
            r.auth.value = std::move(secret);
            break;
    }
    return r;
}

// Nanoseconds since the epoch of the file's last change.
long long modification_time(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    // Keeps the nanoseconds, since whole seconds would hide a rewrite shortly after the first: 2 s
    // and 5 ns give 2000000005.
    return info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
}

class RequestSave : public testing::Test {
  protected:
    // Opens the store anew at each call. Tests use it to play a later session, which knows only
    // what an earlier one saved.
    Result<CollectionSecrets> open_secrets() {
        return CollectionSecrets::open(root, at_rest_secret_codec());
    }

    // Declared before root, which is initialised from it.
    TestFolders folders;
    fs::path root = folders.root / "team-api";
};

// Every kind of secret, in requests at the root and in folders, with odd names: none of the
// values is in any file of the collection, and each comes back from the user's store.
TEST_F(RequestSave, NoSecretValueIsWrittenIntoTheFolder) {
    // Keeps the secret beside the request, so the checks can search for it without knowing which
    // auth field holds it.
    struct Saved {
        std::string folder;
        std::string name;
        CollectionRequest request;
        std::string secret;
    };
    const std::vector<Saved> saved = {
        {"", "basic login", request_with_auth(AuthKind::Basic, "pa55-w0rd-9f1"), "pa55-w0rd-9f1"},
        {"users", "me/you ✓", request_with_auth(AuthKind::Bearer, "t0ken-3b7c"), "t0ken-3b7c"},
        {"users/admin", ".hidden", request_with_auth(AuthKind::ApiKey, "k3y-77e2"), "k3y-77e2"},
    };
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets) << secrets.error().message;
    for (const Saved& s : saved) {
        const RequestPlace place = request_place(s.folder, s.name);
        Result<bool> written = save_request(root, place.path, s.request, *secrets);
        ASSERT_TRUE(written) << written.error().message;
        // True means that the file was written, as it must be for a new request.
        EXPECT_TRUE(*written);
    }
    for (const Saved& s : saved) {
        SCOPED_TRACE(s.name);
        // Searches all files below the root and not just the request's own, so a value that ended
        // up in some other file would be found too.
        EXPECT_EQ(files_containing(root, s.secret), "");
        Result<CollectionSecrets> reopened = open_secrets();
        ASSERT_TRUE(reopened);
        // The path is worked out again from folder and name, so the same pair has to lead to the
        // same file each time.
        Result<LoadedRequest> loaded =
            load_request(root, request_place(s.folder, s.name).path, *reopened);
        ASSERT_TRUE(loaded) << loaded.error().message;
        // Compares the whole request with its secret, which can only have come from the store, as
        // the search above found it nowhere in the folder.
        EXPECT_EQ(loaded->request, s.request);
        EXPECT_TRUE(loaded->missing.empty());
    }
    // The store lives in the data folder, and holds the values sealed, not plain.
    EXPECT_TRUE(collection_secrets_path().string().starts_with(folders.data().string()));
    for (const Saved& s : saved) {
        // Searches the raw bytes of the store, so a value left there in plain text fails the test.
        EXPECT_EQ(file_bytes(collection_secrets_path()).find(s.secret), std::string::npos);
    }
}

TEST_F(RequestSave, AnUnchangedRequestLeavesItsFileAlone) {
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    const CollectionRequest request = request_with_auth(AuthKind::Bearer, "t0ken");
    const std::string path = request_place("a", "get me").path;
    ASSERT_TRUE(save_request(root, path, request, *secrets));
    const long long before = modification_time(root / path);
    const long long store_before = modification_time(collection_secrets_path());
    // Lets the clock move on, so that a needless rewrite would leave a later time than the one
    // noted above.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    Result<bool> again = save_request(root, path, request, *secrets);
    ASSERT_TRUE(again);
    // False is a success that wrote nothing, which is why the result and its value are checked
    // separately.
    EXPECT_FALSE(*again);
    EXPECT_EQ(modification_time(root / path), before);
    // The store has to stay as it was too: a save that sealed the same token again would change
    // its time.
    EXPECT_EQ(modification_time(collection_secrets_path()), store_before);

    // A session that reopens the store and saves the same request changes nothing either.
    Result<CollectionSecrets> reopened = open_secrets();
    ASSERT_TRUE(reopened);
    Result<bool> third = save_request(root, path, request, *reopened);
    ASSERT_TRUE(third);
    EXPECT_FALSE(*third);
    EXPECT_EQ(modification_time(collection_secrets_path()), store_before);

    CollectionRequest changed = request;
    // Only the url differs while the token is the same, so this save has to be triggered by the
    // text of the file.
    changed.url += "?v=2";
    Result<bool> fourth = save_request(root, path, changed, *reopened);
    ASSERT_TRUE(fourth);
    EXPECT_TRUE(*fourth);
    // The file holds exactly what write_request_file gives, with nothing added by the save.
    EXPECT_EQ(file_bytes(root / path), write_request_file(changed));
}

TEST_F(RequestSave, FolderAndCollectionFilesAreWrittenOnlyWhenTheyChange) {
    // The order is deliberately not alphabetical, so that sorting it on the way to disk would show
    // up in the comparison below.
    const FolderFile folder{{"b.request.json", "a.request.json"}, "About b and a"};
    Result<bool> first = save_folder_file(root, "f", folder);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_TRUE(*first);
    const long long before = modification_time(root / "f" / "folder.json");
    EXPECT_FALSE(*save_folder_file(root, "f", folder));
    EXPECT_EQ(modification_time(root / "f" / "folder.json"), before);
    EXPECT_EQ(file_bytes(root / "f" / "folder.json"), write_folder_file(folder));

    const CollectionFile collection{"Team API", 1, {"f"}, ""};
    EXPECT_TRUE(*save_collection_file(root, collection));
    EXPECT_FALSE(*save_collection_file(root, collection));
    CollectionFile renamed = collection;
    // A new name alone has to count as a change, and it is read back from the file to prove that
    // it arrived.
    renamed.name = "Team API v2";
    EXPECT_TRUE(*save_collection_file(root, renamed));
    EXPECT_EQ(read_collection_file(file_bytes(root / "collection.json")), renamed);
}

// A teammate's clone has the file but not the secret: it reads as empty and is named missing.
TEST_F(RequestSave, ASecretThisUserDoesNotHaveIsListedAsMissing) {
    CollectionRequest request = request_with_auth(AuthKind::ApiKey, "k3y");
    // Writes the file directly and not through save_request, so the marker is there but the store
    // has never seen the value.
    write_bytes(root / "shared.request.json", write_request_file(request));
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    Result<LoadedRequest> loaded = load_request(root, "shared.request.json", *secrets);
    // A missing secret does not fail the load. The request is still usable, and the list tells the
    // caller which fields to ask for.
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(loaded->request.auth.value, "");
    EXPECT_EQ(loaded->missing, std::vector<SecretField>{SecretField::ApiKeyValue});
}

TEST_F(RequestSave, ClearingASecretForgetsIt) {
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    CollectionRequest request = request_with_auth(AuthKind::Bearer, "t0ken-x");
    ASSERT_TRUE(save_request(root, "r.request.json", request, *secrets));
    // A reference in double braces is not sealed, so this save has to remove the old token from
    // the store as well as change the file.
    request.auth.token = "{{token}}";
    ASSERT_TRUE(save_request(root, "r.request.json", request, *secrets));
    Result<CollectionSecrets> reopened = open_secrets();
    ASSERT_TRUE(reopened);
    // Asking for a secret that was forgotten gives an empty string, not an error.
    EXPECT_EQ(reopened->get("r.request.json", SecretField::Token), std::string());
    EXPECT_NE(file_bytes(root / "r.request.json").find("\"token\": \"{{token}}\""),
              std::string::npos);
}

TEST_F(RequestSave, SecretsFollowARequestThatMoves) {
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    ASSERT_TRUE(
        save_request(root, "a.request.json", request_with_auth(AuthKind::Basic, "pw-1"), *secrets));
    // Renames the entry in the store. Only the store is checked here, not the request files.
    secrets->move_request("a.request.json", "f/b.request.json");
    // The move has to be saved before the store is opened again, or the new object could not know
    // of it.
    ASSERT_TRUE(secrets->save());
    Result<CollectionSecrets> reopened = open_secrets();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->get("f/b.request.json", SecretField::Password), std::string("pw-1"));
    EXPECT_EQ(reopened->get("a.request.json", SecretField::Password), std::string());
}

// Two collections share the store without losing each other's secrets.
TEST_F(RequestSave, CollectionsKeepTheirOwnSecrets) {
    const fs::path other = folders.root / "other";
    // Both are opened before either saves, so the second one's view is older than the first one's
    // change. Its save must add to what is on disk by then and not replace it.
    Result<CollectionSecrets> first = open_secrets();
    Result<CollectionSecrets> second = CollectionSecrets::open(other, at_rest_secret_codec());
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(
        save_request(root, "r.request.json", request_with_auth(AuthKind::Basic, "one"), *first));
    // Uses the same path as in the first collection, so entries have to be told apart by
    // collection and not by path alone.
    ASSERT_TRUE(
        save_request(other, "r.request.json", request_with_auth(AuthKind::Basic, "two"), *second));
    EXPECT_EQ(open_secrets()->get("r.request.json", SecretField::Password), std::string("one"));
    EXPECT_EQ(CollectionSecrets::open(other, at_rest_secret_codec())
                  ->get("r.request.json", SecretField::Password),
              std::string("two"));
}

// Requests saved under names no file system takes as they are read back under the same names.
TEST_F(RequestSave, OddNamesComeBackFromTheFolder) {
    // Holds separators, names made of dots, a device name, a trailing dot, a NUL, which needs the
    // explicit length of 6, and a name of 300 letters, too long for its file name.
    const std::vector<std::string> names = {"with spaces",
                                            "Zürich – 東京 ✓",
                                            "a/b\\c",
                                            ".env",
                                            "..",
                                            "CON",
                                            "end.",
                                            "what? <yes> | no: *",
                                            "100%",
                                            "",
                                            std::string("nul\0in", 6),
                                            std::string(300, 'L')};
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        const RequestPlace place = request_place("", name);
        // Each token contains its request's name, so the secrets differ from file to file and odd
        // bytes pass through the store as well.
        CollectionRequest request = request_with_auth(AuthKind::Bearer, "t-" + name);
        // The name goes into the file only when the place says that the file name cannot hold it.
        // Otherwise decoding the file name is enough.
        Result<bool> saved =
            save_request(root, place.path, request, *secrets,
                         place.name_in_file ? std::optional<std::string_view>(name) : std::nullopt);
        ASSERT_TRUE(saved) << saved.error().message;
        expected.push_back(name);
    }
    Result<CollectionTree> tree = read_collection(root);
    ASSERT_TRUE(tree) << tree.error().message;
    EXPECT_TRUE(tree->problems.empty());
    std::vector<std::string> read;
    // Starts at 1 because node 0 is the collection itself.
    for (std::size_t i = 1; i < tree->nodes.size(); ++i) {
        read.push_back(tree->nodes[i].name);
        // No file name may begin with a dot, not even for ".env" or "..", since the reader passes
        // over hidden entries such as .git.
        EXPECT_FALSE(fs::path(tree->nodes[i].path).filename().string().starts_with('.'));
    }
    // The order of the tree is not the order of saving, so both lists are sorted and only the set
    // of names counts.
    std::ranges::sort(expected);
    std::ranges::sort(read);
    EXPECT_EQ(read, expected);
}

TEST_F(RequestSave, ANewRequestNeverReplacesAnother) {
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    const CollectionRequest request = request_with_auth(AuthKind::None, "");
    // Each round saves at the place it was given, so the next has to find that name taken: "Get
    // me" first, then "(2)", then "(3)".
    for (const char* expected : {"Get me", "Get me (2)", "Get me (3)"}) {
        const NewRequestPlace free = free_request_place(root, "users", "Get me");
        EXPECT_EQ(free.name, expected);
        ASSERT_TRUE(save_request(root, free.place.path, request, *secrets));
    }
    // Differs from the name asked for below only in its capitals. It still counts as taken,
    // because on a file system that ignores case the two would be one file.
    write_bytes(root / "users" / "get you.request.json", write_request_file(request));
    EXPECT_EQ(free_request_place(root, "users", "Get You").name, "Get You (2)");
}

TEST_F(RequestSave, AMoveTakesTheSecretsAlongAndReplacesNothing) {
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    const CollectionRequest request = request_with_auth(AuthKind::Basic, "pw-move");
    ASSERT_TRUE(save_request(root, "a.request.json", request, *secrets));
    ASSERT_TRUE(
        save_request(root, "b.request.json", request_with_auth(AuthKind::None, ""), *secrets));

    Status onto_other = move_request(root, "a.request.json", "b.request.json", *secrets);
    ASSERT_FALSE(onto_other);
    // The message gives the full path of the target, so the user can see which file is in the way.
    EXPECT_EQ(onto_other.error().message, (root / "b.request.json").string() + " already exists");
    // A refused move must leave the source where it was.
    EXPECT_TRUE(fs::exists(root / "a.request.json"));

    // The folder "in" does not exist yet, so the move has to create it.
    ASSERT_TRUE(move_request(root, "a.request.json", "in/c.request.json", *secrets));
    EXPECT_FALSE(fs::exists(root / "a.request.json"));
    Result<CollectionSecrets> reopened = open_secrets();
    ASSERT_TRUE(reopened);
    Result<LoadedRequest> moved = load_request(root, "in/c.request.json", *reopened);
    ASSERT_TRUE(moved) << moved.error().message;
    // Equality includes the password, so it shows that the secret moved along and was saved, not
    // only the file.
    EXPECT_EQ(moved->request, request);

    ASSERT_TRUE(delete_request(root, "in/c.request.json", *reopened));
    EXPECT_FALSE(fs::exists(root / "in" / "c.request.json"));
    // Reads from a newly opened store, so the deletion has to have reached the disk and not just
    // the object passed in.
    EXPECT_EQ(open_secrets()->get("in/c.request.json", SecretField::Password), std::string());
}

// Two running instances saving secrets of different collections lose neither's.
TEST_F(RequestSave, TwoProcessesSavingSecretsLoseNoChange) {
    const fs::path other = folders.root / "other";
    // The key is made once, before the fork, as a running program has it.
    ASSERT_TRUE(open_secrets()->set("warm.request.json", SecretField::Token, "x"));
    constexpr int rounds = 25;
    // Every round opens the store, changes one entry and saves it. With two processes doing this
    // at once, a save that wrote back only what it had read on opening would drop entries the
    // other added in between.
    const auto save_all = [&](const fs::path& collection, const std::string& prefix) {
        for (int i = 0; i < rounds; ++i) {
            Result<CollectionSecrets> secrets =
                CollectionSecrets::open(collection, at_rest_secret_codec());
            if (!secrets || !secrets->set(prefix + std::to_string(i), SecretField::Token, "v") ||
                !secrets->save()) {
                return false;
            }
        }
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, because a failed expectation in it would not reach
    // the parent's test run. Leaving with _exit keeps it from running the rest of the tests and
    // the exit handlers it inherited.
    if (child == 0) {
        ::_exit(save_all(other, "b") ? 0 : 1);
    }
    // Kept and checked only after the wait, so that a failure here does not return early and leave
    // the child running.
    const bool mine = save_all(root, "a");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(mine);
    // A child ended by a signal has no exit code of its own, so both conditions are needed.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Result<CollectionSecrets> first = open_secrets();
    Result<CollectionSecrets> second = CollectionSecrets::open(other, at_rest_secret_codec());
    ASSERT_TRUE(first && second);
    // Looks for all 25 entries of each process, a0 to a24 and b0 to b24, since a single lost one
    // is enough to prove an overwrite.
    for (int i = 0; i < rounds; ++i) {
        EXPECT_EQ(first->get("a" + std::to_string(i), SecretField::Token), std::string("v")) << i;
        EXPECT_EQ(second->get("b" + std::to_string(i), SecretField::Token), std::string("v")) << i;
    }
}

TEST_F(RequestSave, ADamagedFileIsReportedWithItsPlace) {
    write_bytes(root / "bad.request.json", "{\n  \"method\": \"GET\",\n  \"url\": 5\n}\n");
    Result<CollectionSecrets> secrets = open_secrets();
    ASSERT_TRUE(secrets);
    Result<LoadedRequest> loaded = load_request(root, "bad.request.json", *secrets);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message,
              (root / "bad.request.json").string() +
                  ": invalid type: integer `5`, expected a string at line 3 column 10");
}

}  // namespace
}  // namespace quorvel

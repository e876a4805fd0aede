/*
 * Checks how environments are loaded, stored and set aside, by comparing the decoded value and,
 * where it matters, the exact bytes on disk. Tests either call store_environments or put raw text
 * in place, then read it back through load_environments. Secrets are sealed on the way out and
 * opened on the way in, so byte checks and value checks cover different halves of the path.
 * Storing also depends on the file already there: a damaged one blocks it until
 * set_damaged_environments_aside has moved it away.
 */
#include "storage/environments_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "records/secret_codec.h"
#include "secrets/at_rest_codec.h"
#include "secrets/secret_key.h"
#include "secrets/test_folders.h"
#include "storage/environments_json.h"
#include "storage_test_support.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::file_bytes;
using testing_support::write_bytes;

// Sets the flag by name and leaves the third member at its default, so callers need not spell out
// both trailing members.
Variable secret(std::string name, std::string value) {
    Variable variable{std::move(name), std::move(value)};
    variable.secret = true;
    return variable;
}

// Mixes a non-default third member, a plain value beside a secret, and an environment without
// variables. Keep the token at environments[0].variables[1]: a later test reads it by that index.
Environments sample() {
    Environments environments;
    environments.globals = {{"base", "https://example.org"}, {"off", "x", false}};
    environments.environments.push_back(
        {"Staging", {{"host", "staging.example.org"}, secret("token", "st4ging-t0ken")}});
    environments.environments.push_back({"Empty", {}});
    environments.active = "Staging";
    return environments;
}

class EnvironmentsFile : public testing::Test {
  protected:
    // Must stay declared before file, whose initializer calls folders.data().
    TestFolders folders;
    fs::path file = folders.data() / "environments.json";
};

TEST_F(EnvironmentsFile, RoundTripSealsSecretsOnlyAndWritesAPrivatePrettyFile) {
    // With no file yet, loading gives an empty value, not an error.
    EXPECT_EQ(load_environments(), Environments{});
    ASSERT_TRUE(store_environments(sample()));
    EXPECT_EQ(environments_file_path(), file);
    Result<Environments> loaded = load_environments();
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(*loaded, sample());

    // A round trip alone would also pass if nothing were sealed, so the raw text is searched as
    // well.
    const std::string text = file_bytes(file);
    EXPECT_EQ(text.find("st4ging-t0ken"), std::string::npos);
    EXPECT_NE(text.find(std::string("\"value\": \"") + std::string(sealed_secret_prefix)),
              std::string::npos);
    EXPECT_NE(text.find("\"value\": \"staging.example.org\""), std::string::npos);
    EXPECT_TRUE(text.starts_with("{\n  \"active\": \"Staging\",\n  \"globals\": [\n"));
    EXPECT_FALSE(text.ends_with('\n'));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(folders.data() / "environments.json.tmp"));

    // An unset active name is left out of the file, not written as null, and reads back as unset.
    Environments none = sample();
    none.active.reset();
    ASSERT_TRUE(store_environments(none));
    EXPECT_EQ(file_bytes(file).find("\"active\""), std::string::npos);
    EXPECT_EQ(load_environments(), none);
}

TEST_F(EnvironmentsFile, ReadingTakesAnyOrderSkipsUnknownMembersAndFillsDefaults) {
    // Here null for active means unset, the absent globals read as an empty list, and the variable
    // gets true and false for its last two members.
    write_bytes(file, R"({"future": [1, {"x": null}], "environments": [
        {"variables": [{"value": "v", "name": "n", "later": true}], "name": "E"}],
        "active": null})");
    Environments expected;
    expected.environments.push_back({"E", {{"n", "v", true, false}}});
    EXPECT_EQ(load_environments(), expected);
}

TEST_F(EnvironmentsFile, ADamagedFileIsReportedWithItsPositionAndNeverOverwritten) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Columns count from 1. In the first case the opening bracket is character 13, so the
    // unexpected brace is at 14. A missing field is reported at the closing brace of its object, a
    // duplicate at the opening quote of the second key.
    const Case cases[] = {
        {"{\"globals\": [}", "at line 1 column 14"},
        {"[]", "expected an environments object at line 1 column 1"},
        {"{\n  \"globals\": [{\"value\": \"v\"}]}", "missing field `name` at line 2 column 28"},
        {"{\"active\": \"a\", \"active\": \"b\"}", "duplicate field `active` at line 1 column 17"},
        {"{\"environments\": [{\"variables\": []}]}", "missing field `name`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write_bytes(file, c.text);
        Result<Environments> loaded = load_environments();
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().code, damaged_file_code);
        EXPECT_TRUE(loaded.error().message.starts_with(file.string() + " is damaged: "))
            << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.message), std::string::npos)
            << loaded.error().message;
        // The store must fail with the very error that loading gave, and the next check shows that
        // it left the bytes alone.
        EXPECT_EQ(store_environments(sample()), std::unexpected(loaded.error()));
        EXPECT_EQ(file_bytes(file), c.text);
    }
}

TEST_F(EnvironmentsFile, StartingOverKeepsTheDamagedFileAside) {
    write_bytes(file, "{oops");
    // 2026-12-30T16:34:42Z
    const auto now = std::chrono::system_clock::time_point(1798648482s);
    Result<fs::path> aside = set_damaged_environments_aside(now);
    ASSERT_TRUE(aside) << aside.error().message;
    EXPECT_EQ(*aside, folders.data() / "environments.json.damaged-20261230-163442");
    EXPECT_EQ(file_bytes(*aside), "{oops");
    EXPECT_EQ(load_environments(), Environments{});
    ASSERT_TRUE(store_environments(sample()));
    // The file is healthy now, so nothing is moved and the empty path says so.
    EXPECT_EQ(set_damaged_environments_aside(now), fs::path());
    EXPECT_EQ(load_environments(), sample());

    // The same time gives the same name, which is taken, so the second file gets the suffix -2 and
    // the first one keeps its content.
    write_bytes(file, "{again");
    EXPECT_EQ(set_damaged_environments_aside(now),
              folders.data() / "environments.json.damaged-20261230-163442-2");
    EXPECT_EQ(file_bytes(*aside), "{oops");
}

TEST_F(EnvironmentsFile, SealedValuesThatCannotBeOpenedReadEmptyAndAreWrittenBackAsStored) {
    const SealingSecretCodec other_key([] {
        SecretKey key{};
        key.fill(9);
        return Result<SecretKey>(key);
    });
    // Written with the other codec directly, because store_environments would seal with this
    // user's key.
    write_bytes(file, *write_environments(sample(), other_key));
    const std::string before = file_bytes(file);

    Result<Environments> loaded = load_environments();
    ASSERT_TRUE(loaded) << loaded.error().message;
    const Variable& token = loaded->environments[0].variables[1];
    EXPECT_EQ(token.value, "");
    EXPECT_TRUE(token.secret);
    // The caller holds an empty token here. Sealing that would destroy the stored secret, so the
    // old sealed text has to go back unchanged, and the other key can still open it.
    ASSERT_TRUE(store_environments(*loaded));
    EXPECT_EQ(file_bytes(file), before);
    EXPECT_EQ(read_environments(file_bytes(file), other_key), sample());
}

TEST_F(EnvironmentsFile, APlainTextSecretOfAnOlderFileStillReads) {
    Environments plain;
    plain.globals = {secret("token", "typed-by-hand")};
    // The plain codec leaves the secret readable in the file. Loading accepts it as it is, and the
    // next store seals it.
    write_bytes(file, *write_environments(plain, plain_secret_codec()));
    EXPECT_EQ(load_environments(), plain);
    ASSERT_TRUE(store_environments(plain));
    EXPECT_EQ(file_bytes(file).find("typed-by-hand"), std::string::npos);
}

}  // namespace
}  // namespace quorvel

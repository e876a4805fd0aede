// Runs against a real Secret Service: run_with_keyring.sh starts gnome-keyring-daemon on a
// private session bus, with its keyring and every user folder inside a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "secrets/at_rest_codec.h"
#include "secrets/key_file.h"
#include "secrets/keyring_key.h"
#include "secrets/secret_key.h"

namespace quorvel {
namespace {

// Both tests work on the keyring that the script starts, so the first one, which expects no stored
// key yet, has to run before anything else has created one.
class Keyring : public testing::Test {
  protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, so an ordinary test run never writes a
        // key into the user's own keyring.
        const char* marker = std::getenv("QUORVEL_TEST_KEYRING");
        if (marker == nullptr || marker[0] != '1') {
            GTEST_SKIP() << "needs the private keyring of run_with_keyring.sh";
        }
    }
};

TEST_F(Keyring, KeyIsCreatedInTheSecretServiceAndOnlyItsPlaceIsRecorded) {
    ASSERT_TRUE(session_bus_available());
    Result<std::optional<SecretKey>> before = lookup_keyring_key();
    ASSERT_TRUE(before) << before.error().message;
    // Finding nothing is a success with an empty optional, told apart from a lookup that failed.
    EXPECT_FALSE(*before);

    Result<SecretKey> key = find_or_create_secret_key();
    ASSERT_TRUE(key) << key.error().message;
    Result<std::optional<SecretKey>> stored = lookup_keyring_key();
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ(**stored, *key);
    // The record names the place alone; its key field keeps the default, so no key bytes reach the
    // file.
    EXPECT_EQ(read_key_record(*key_file_path()),
              Result<std::optional<KeyRecord>>(KeyRecord{.place = KeyPlace::SecretService}));

    // A second call has to find the stored key, since a new one could not open what the first had
    // sealed.
    Result<SecretKey> again = find_or_create_secret_key();
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *key);
}

TEST_F(Keyring, AtRestCodecSealsWithTheKeyringKey) {
    const SecretCodec& codec = at_rest_secret_codec();
    Result<std::string> sealed = codec.protect("bearer-token-123");
    ASSERT_TRUE(sealed) << sealed.error().message;
    EXPECT_TRUE(sealed->starts_with(sealed_secret_prefix));
    EXPECT_EQ(codec.unprotect(*sealed), "bearer-token-123");

    // The codec takes no key from the test, so its source is checked by comparing the stored key
    // with the per-user one.
    Result<std::optional<SecretKey>> stored = lookup_keyring_key();
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ(**stored, *per_user_secret_key());
    EXPECT_EQ(read_key_record(*key_file_path()),
              Result<std::optional<KeyRecord>>(KeyRecord{.place = KeyPlace::SecretService}));
}

}  // namespace
}  // namespace quorvel

/*
 * Checks the sealing of single strings, first through seal_secret and open_sealed_secret with
 * fixed keys, then through SealingSecretCodec, which asks a callable for its key. Sealed text is a
 * known prefix followed by Base64, and opening it gives back the exact text or an error. The error
 * messages are compared word for word, so a change of wording in the code has to be made here too.
 */
#include "secrets/sealed_secret.h"

#include <gtest/gtest.h>

#include <string>

#include "secrets/at_rest_codec.h"

namespace quorvel {
namespace {

// Repeats one byte over the whole key, so different fills give different keys.
SecretKey key_of(unsigned char fill) {
    SecretKey key{};
    key.fill(fill);
    return key;
}

TEST(SealedSecret, RoundTripsAnyTextAndNeverShowsIt) {
    // The explicit length 10 keeps the nul byte and the six letters after it; without it the
    // string would end at "nul". The last case shows that text which already looks sealed is
    // sealed again and comes back unchanged.
    const std::string cases[] = {"",
                                 "hunter2",
                                 "pässwörd ✓",
                                 std::string(100000, 'x'),
                                 std::string("nul\0inside", 10),
                                 "quorvel-sealed:1:looks sealed"};
    for (const std::string& plain : cases) {
        SCOPED_TRACE(plain.substr(0, 20));
        const std::string sealed = seal_secret(plain, key_of(1));
        EXPECT_TRUE(sealed.starts_with(sealed_secret_prefix));
        // An empty string is found at position 0 of any text, and a very short one could turn up
        // in the Base64 by chance.
        if (plain.size() >= 4) {
            EXPECT_EQ(sealed.find(plain), std::string::npos);
        }
        Result<std::string> opened = open_sealed_secret(sealed, key_of(1));
        ASSERT_TRUE(opened) << opened.error().message;
        EXPECT_EQ(*opened, plain);
    }
}

// With a fixed nonce, equal text under an equal key would seal to equal output and reveal that two
// secrets match.
TEST(SealedSecret, UsesAFreshNonceEachTime) {
    EXPECT_NE(seal_secret("same", key_of(1)), seal_secret("same", key_of(1)));
}

TEST(SealedSecret, RejectsOtherKeysAlterationsAndBrokenText) {
    const std::string sealed = seal_secret("token-value", key_of(1));
    std::string altered = sealed;
    char& letter = altered[sealed_secret_prefix.size() + 40];  // inside the ciphertext
    // Swaps in another Base64 letter, so the text still decodes and the failure has to come from
    // opening it.
    letter = letter == 'A' ? 'B' : 'A';
    // Two stages fail differently. Cutting four characters removes one whole Base64 group, so the
    // rest decodes but does not open; "***" does not decode, and "AAAA" decodes to just three
    // bytes, so both count as malformed.
    const struct {
        const char* name;
        std::string stored;
        SecretKey key;
        const char* message;
    } cases[] = {
        {"other key", sealed, key_of(2), "sealed secret cannot be opened with this user's key"},
        {"altered", altered, key_of(1), "sealed secret cannot be opened with this user's key"},
        {"truncated", sealed.substr(0, sealed.size() - 4), key_of(1),
         "sealed secret cannot be opened with this user's key"},
        {"not Base64", std::string(sealed_secret_prefix) + "***", key_of(1),
         "sealed secret is malformed"},
        {"too short", std::string(sealed_secret_prefix) + "AAAA", key_of(1),
         "sealed secret is malformed"},
        {"no prefix", "plain", key_of(1), "not a sealed secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<std::string> opened = open_sealed_secret(c.stored, c.key);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().message, c.message);
    }
}

TEST(SealingSecretCodec, FailsToProtectWithoutAKeyAndRecognisesOnlyItsPrefix) {
    // The key source fails on purpose; protect has to pass its reason on behind its own wording
    // and must not return the plain text.
    const SealingSecretCodec broken(
        []() -> Result<SecretKey> { return std::unexpected(make_error("no key here")); });
    Result<std::string> protected_text = broken.protect("secret");
    ASSERT_FALSE(protected_text);
    EXPECT_EQ(protected_text.error().message, "could not protect secrets: no key here");
    EXPECT_FALSE(broken.unprotect(std::string(sealed_secret_prefix) + "AAAA"));

    const SealingSecretCodec working([] { return Result<SecretKey>(key_of(7)); });
    Result<std::string> sealed = working.protect("secret");
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(working.is_protected(*sealed));
    EXPECT_FALSE(working.is_protected("secret"));
    // The number is part of the prefix, so a different one is not recognised.
    EXPECT_FALSE(working.is_protected("quorvel-sealed:2:AAAA"));
    EXPECT_EQ(working.unprotect(*sealed), "secret");
}

}  // namespace
}  // namespace quorvel

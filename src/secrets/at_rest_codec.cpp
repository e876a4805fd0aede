/*
 * Fetches the key through the source for each protect or unprotect, hands it to seal_secret or
 * open_sealed_secret, and wipes the held copy when the call returns. Recognising a sealed text
 * needs no key.
 */
#include "secrets/at_rest_codec.h"

#include <sodium.h>

#include <utility>

#include "secrets/sealed_secret.h"

namespace quorvel {

namespace {

// The source's copy of the key, wiped as soon as it has been used.
class KeyCopy {
  public:
    explicit KeyCopy(Result<SecretKey> key) : key_(std::move(key)) {}
    KeyCopy(const KeyCopy&) = delete;
    KeyCopy& operator=(const KeyCopy&) = delete;
    ~KeyCopy() {
        // A failed lookup holds no key, and dereferencing it would be undefined.
        if (key_) {
            sodium_memzero(key_->data(), key_->size());
        }
    }
    [[nodiscard]] const Result<SecretKey>& get() const { return key_; }

  private:
    Result<SecretKey> key_;
};

}  // namespace

Result<std::string> SealingSecretCodec::protect(std::string_view plain) const {
    // Declared before the reference into it, and destroyed only after the return value has been
    // built from the key.
    const KeyCopy copy(source_());
    const Result<SecretKey>& key = copy.get();
    if (!key) {
        return std::unexpected(
            Error{key.error().code, "could not protect secrets: " + key.error().message});
    }
    return seal_secret(plain, *key);
}

bool SealingSecretCodec::is_protected(std::string_view stored) const {
    // Looks at the prefix alone, so a damaged sealed text still counts as protected and fails
    // later in unprotect.
    return stored.starts_with(sealed_secret_prefix);
}

Result<std::string> SealingSecretCodec::unprotect(std::string_view stored) const {
    const KeyCopy copy(source_());
    const Result<SecretKey>& key = copy.get();
    if (!key) {
        return std::unexpected(key.error());
    }
    return open_sealed_secret(stored, *key);
}

const SecretCodec& at_rest_secret_codec() {
    static const SealingSecretCodec codec{[] { return per_user_secret_key(); }};
    return codec;
}

}  // namespace quorvel

#include "secrets/at_rest_codec.h"

#include "secrets/sealed_secret.h"

namespace quorvel {

Result<std::string> SealingSecretCodec::protect(std::string_view plain) const {
    const Result<SecretKey> key = source_();
    if (!key) {
        return std::unexpected(
            Error{key.error().code, "could not protect secrets: " + key.error().message});
    }
    return seal_secret(plain, *key);
}

bool SealingSecretCodec::is_protected(std::string_view stored) const {
    return stored.starts_with(sealed_secret_prefix);
}

Result<std::string> SealingSecretCodec::unprotect(std::string_view stored) const {
    const Result<SecretKey> key = source_();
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

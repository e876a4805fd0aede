#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/error.h"
#include "records/secret_codec.h"
#include "secrets/secret_key.h"

namespace quorvel {

// Marks a stored secret as sealed by this program; followed by Base64 (standard alphabet, with
// padding) of the 24-byte nonce and the XChaCha20-Poly1305 ciphertext with its 16-byte tag.
// Typed secrets are unlikely to begin with it; any other text reads as a plain secret.
inline constexpr std::string_view sealed_secret_prefix = "quorvel-sealed:1:";

// Seals secrets with the key its source gives, asking the source on every protect and unprotect.
// Protect fails with "could not protect secrets: {why}" when the source has no key.
class SealingSecretCodec final : public SecretCodec {
  public:
    using KeySource = std::function<Result<SecretKey>()>;

    explicit SealingSecretCodec(KeySource source) : source_(std::move(source)) {}

    [[nodiscard]] Result<std::string> protect(std::string_view plain) const override;
    [[nodiscard]] bool is_protected(std::string_view stored) const override;
    [[nodiscard]] Result<std::string> unprotect(std::string_view stored) const override;

  private:
    KeySource source_;
};

// The codec every writer of history.jsonl and favorites.json uses: secrets sealed with the
// per-user key (looked up once per process). Unprotect fails when the text cannot be opened,
// also when this session has no key; the reader then shows the secret as empty and keeps its
// stored text for the next write.
[[nodiscard]] const SecretCodec& at_rest_secret_codec();

}  // namespace quorvel

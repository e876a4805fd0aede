#pragma once

#include <string_view>

#include "records/secret_codec.h"

namespace quorvel {

// Marks a stored secret as sealed by this program; followed by Base64 (standard alphabet, with
// padding) of the 24-byte nonce and the XChaCha20-Poly1305 ciphertext with its 16-byte tag.
// Typed secrets are unlikely to begin with it; any other text reads as a plain secret.
inline constexpr std::string_view sealed_secret_prefix = "quorvel-sealed:1:";

// The codec every writer of history.jsonl and favorites.json uses: secrets sealed with the
// per-user key (looked up once per process). Protect fails with "could not protect secrets: ..."
// when no key can be had; unprotect fails (the reader then keeps an empty secret) when the
// text cannot be opened.
[[nodiscard]] const SecretCodec& at_rest_secret_codec();

}  // namespace quorvel

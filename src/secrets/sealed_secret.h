#pragma once

#include <string>
#include <string_view>

#include "common/error.h"
#include "secrets/secret_key.h"

namespace quorvel {

// sealed_secret_prefix followed by Base64 of a fresh random nonce and the authenticated
// ciphertext of plain under key.
[[nodiscard]] std::string seal_secret(std::string_view plain, const SecretKey& key);

// The plain text of a sealed secret. Fails when the text is not in the sealed form, its Base64
// is broken, or it was not sealed with this key (or was altered).
[[nodiscard]] Result<std::string> open_sealed_secret(std::string_view stored, const SecretKey& key);

}  // namespace quorvel

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "common/error.h"

namespace quorvel {

// The per-user 256-bit key that seals the secrets stored in history and favorites.
inline constexpr std::size_t secret_key_size = 32;
using SecretKey = std::array<unsigned char, secret_key_size>;

// The per-user key, looked up on first use and then kept for the life of the process (also a
// failure, so no later call waits on the Secret Service again). Thread-safe. Order: the key in
// the Secret Service; else an existing key file; else a new key stored in the Secret Service
// when it answers; else a new key file.
[[nodiscard]] const Result<SecretKey>& per_user_secret_key();

// Looks the key up afresh, as per_user_secret_key does the first time. For tests and tools.
[[nodiscard]] Result<SecretKey> find_or_create_secret_key();

}  // namespace quorvel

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
// failure, so no later call waits on the Secret Service again; the failure is written once to
// stderr as "saved secrets cannot be opened in this session: {why}\n"). Thread-safe.
// The key file records where the key lives: the key itself, or that the Secret Service keeps
// it, which then must hand it out (no bus or a locked keyring: no key this session). With no
// record yet, a key the Secret Service holds is adopted; else a new key is stored there when
// it answers, and in the key file otherwise. Never two keys for one user. The result is kept
// in guarded memory (libsodium's allocator: locked, left out of core dumps).
[[nodiscard]] const Result<SecretKey>& per_user_secret_key();

// Looks the key up afresh, as per_user_secret_key does the first time. For tests and tools.
[[nodiscard]] Result<SecretKey> find_or_create_secret_key();

}  // namespace quorvel

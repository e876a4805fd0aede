#pragma once

#include <filesystem>
#include <optional>

#include "common/error.h"
#include "secrets/secret_key.h"

namespace quorvel {

// "secrets.key" in the "Quorvel" folder of the user's config folder ($XDG_CONFIG_HOME when
// absolute, else $HOME/.config); empty when neither can be formed. Reads the environment.
[[nodiscard]] std::optional<std::filesystem::path> key_file_path();

// The key held in the file; empty when the file does not exist. Fails when it cannot be read
// or does not hold exactly one key.
[[nodiscard]] Result<std::optional<SecretKey>> read_key_file(const std::filesystem::path& file);

// Creates the file (mode 0600, folder 0700) holding the key, without ever replacing an
// existing one: when another process got there first, its key is returned instead.
[[nodiscard]] Result<SecretKey> create_key_file(const std::filesystem::path& file,
                                                const SecretKey& key);

}  // namespace quorvel

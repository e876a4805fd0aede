#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/error.h"
#include "secrets/secret_key.h"

namespace quorvel {

// "secrets.key" in the "Quorvel" folder of the user's config folder ($XDG_CONFIG_HOME when
// absolute, else $HOME/.config); empty when neither can be formed. Reads the environment.
[[nodiscard]] std::optional<std::filesystem::path> key_file_path();

// Where the one per-user key lives. The file at key_file_path() records it once for good: it
// holds either the key itself, or key_in_secret_service_text, which says the key is kept in
// the Secret Service (and holds nothing secret). So every later session, whatever it can
// reach, knows whether a key exists and where, and never makes a second one.
enum class KeyPlace : unsigned char { File, SecretService };

// The whole content of a file that records a key kept in the Secret Service. Never as long
// as a key, so the two contents cannot be taken for each other.
inline constexpr std::string_view key_in_secret_service_text =
    "the secrets key is kept in the Secret Service\n";

struct KeyRecord {
    KeyPlace place = KeyPlace::File;
    SecretKey key{};  // only for KeyPlace::File

    bool operator==(const KeyRecord&) const = default;
};

// The record in the file; empty when the file does not exist. A file that group or others may
// read is made 0600 before its key is used. Fails when it cannot be read or made private, or
// holds anything but a key or key_in_secret_service_text.
[[nodiscard]] Result<std::optional<KeyRecord>> read_key_record(const std::filesystem::path& file);

// Creates the file (mode 0600, folder 0700) holding the record, without ever replacing an
// existing one: when another process got there first, its record is returned instead.
[[nodiscard]] Result<KeyRecord> create_key_record(const std::filesystem::path& file,
                                                  const KeyRecord& record);

}  // namespace quorvel

#include "secrets/secret_key.h"

#include <sodium.h>

#include <string>

#include "secrets/key_file.h"
#include "secrets/keyring_key.h"

namespace quorvel {

Result<SecretKey> find_or_create_secret_key() {
    if (sodium_init() < 0) {
        return std::unexpected(make_error("the cryptography library could not start"));
    }
    const bool bus = session_bus_available();
    bool keyring_answered = false;
    if (bus) {
        Result<std::optional<SecretKey>> found = lookup_keyring_key();
        if (found && *found) {
            return **found;
        }
        keyring_answered = found.has_value();
    }
    const std::optional<std::filesystem::path> file = key_file_path();
    if (file) {
        // An existing key file is the key earlier runs sealed with; a file that cannot be read
        // is reported rather than replaced, since replacing it would lose those secrets.
        Result<std::optional<SecretKey>> existing = read_key_file(*file);
        if (!existing) {
            return std::unexpected(existing.error());
        }
        if (*existing) {
            return **existing;
        }
    }
    SecretKey key{};
    randombytes_buf(key.data(), key.size());
    if (keyring_answered && store_keyring_key(key)) {
        // Read back, so that two processes storing at once both end up with the one kept.
        Result<std::optional<SecretKey>> kept = lookup_keyring_key();
        return kept && *kept ? **kept : key;
    }
    if (!file) {
        return std::unexpected(
            make_error("no folder for the key file: neither XDG_CONFIG_HOME nor HOME is set"));
    }
    return create_key_file(*file, key);
}

const Result<SecretKey>& per_user_secret_key() {
    // A function-local static is initialised once, on first use, and thread-safely.
    static const Result<SecretKey> key = find_or_create_secret_key();
    return key;
}

}  // namespace quorvel

#include "secrets/secret_key.h"

#include <sodium.h>

#include <cstdio>
#include <new>
#include <string>

#include "secrets/key_file.h"
#include "secrets/keyring_key.h"

namespace quorvel {
namespace {

// The key a record says is kept in the Secret Service. When the service cannot be reached or
// does not hand the key out, the key is unavailable for now; it is never replaced, since
// secrets sealed with it may be stored anywhere.
Result<SecretKey> key_from_secret_service() {
    if (!session_bus_available()) {
        return std::unexpected(
            make_error("the key is kept in the Secret Service, but no session bus is available"));
    }
    Result<std::optional<SecretKey>> found = lookup_keyring_key();
    if (!found) {
        return std::unexpected(found.error());
    }
    if (!*found) {
        return std::unexpected(
            make_error("the Secret Service does not hand out the key (is the keyring locked?)"));
    }
    Result<SecretKey> key(**found);
    sodium_memzero((*found)->data(), (*found)->size());
    return key;
}

// The key a record names; the record's copy of a key is wiped.
Result<SecretKey> key_of(KeyRecord& record) {
    if (record.place != KeyPlace::File) {
        return key_from_secret_service();
    }
    Result<SecretKey> key(record.key);
    sodium_memzero(record.key.data(), record.key.size());
    return key;
}

// Records that the key is kept in the Secret Service, then uses the record that stands: when
// another process recorded a key file first, that file's key is the one.
Result<SecretKey> record_secret_service_key(const std::filesystem::path& file,
                                            const SecretKey& key) {
    Result<KeyRecord> record = create_key_record(file, KeyRecord{.place = KeyPlace::SecretService});
    if (!record) {
        return std::unexpected(record.error());
    }
    return record->place == KeyPlace::File ? key_of(*record) : Result<SecretKey>(key);
}

}  // namespace

Result<SecretKey> find_or_create_secret_key() {
    if (sodium_init() < 0) {
        return std::unexpected(make_error("the cryptography library could not start"));
    }
    const std::optional<std::filesystem::path> file = key_file_path();
    if (!file) {
        // Without the record nothing could tell a later session where a new key went.
        return std::unexpected(
            make_error("no folder for the key file: neither XDG_CONFIG_HOME nor HOME is set"));
    }
    // A record that cannot be read is reported rather than replaced, since replacing it would
    // lose the secrets sealed with the key it names.
    Result<std::optional<KeyRecord>> existing = read_key_record(*file);
    if (!existing) {
        return std::unexpected(existing.error());
    }
    if (*existing) {
        return key_of(**existing);
    }

    // No key recorded yet. A key found in the Secret Service is adopted; else a new one goes
    // there when the service answers and takes it, and to the key file otherwise.
    if (session_bus_available()) {
        Result<std::optional<SecretKey>> found = lookup_keyring_key();
        if (found && *found) {
            Result<SecretKey> key = record_secret_service_key(*file, **found);
            sodium_memzero((*found)->data(), (*found)->size());
            return key;
        }
        if (found) {
            SecretKey key{};
            randombytes_buf(key.data(), key.size());
            if (store_keyring_key(key)) {
                // Read back, so that two processes storing at once both end up with the one kept.
                Result<std::optional<SecretKey>> kept = lookup_keyring_key();
                Result<SecretKey> chosen =
                    record_secret_service_key(*file, kept && *kept ? **kept : key);
                if (kept && *kept) {
                    sodium_memzero((*kept)->data(), (*kept)->size());
                }
                sodium_memzero(key.data(), key.size());
                return chosen;
            }
            sodium_memzero(key.data(), key.size());
        }
    }
    KeyRecord record{.place = KeyPlace::File};
    randombytes_buf(record.key.data(), record.key.size());
    Result<KeyRecord> created = create_key_record(*file, record);
    sodium_memzero(record.key.data(), record.key.size());
    if (!created) {
        return std::unexpected(created.error());
    }
    return key_of(*created);
}

const Result<SecretKey>& per_user_secret_key() {
    // A function-local static is initialised once, on first use, and thread-safely. The key
    // itself lives in memory from libsodium's allocator: locked into RAM (never swapped out),
    // left out of core dumps, between guard pages. It is kept, never freed, for the whole run.
    static const Result<SecretKey>& key = *[]() -> const Result<SecretKey>* {
        Result<SecretKey> found = find_or_create_secret_key();
        if (!found) {
            const std::string line =
                "saved secrets cannot be opened in this session: " + found.error().message + "\n";
            std::fputs(line.c_str(), stderr);
            return new Result<SecretKey>(std::move(found));  // nothing secret to guard
        }
        void* guarded = sodium_init() >= 0 ? sodium_malloc(sizeof(Result<SecretKey>)) : nullptr;
        // Without guarded memory (none left) the key is still usable, only less protected.
        const Result<SecretKey>* kept = guarded != nullptr ? new (guarded) Result<SecretKey>(found)
                                                           : new Result<SecretKey>(found);
        sodium_memzero(found->data(), found->size());
        return kept;
    }();
    return key;
}

}  // namespace quorvel

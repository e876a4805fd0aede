/*
 * Loads, stores and sets aside the environments file, leaving its JSON form to read_environments
 * and write_environments. The public operations share one process-wide mutex; the two that change
 * the folder also take a FolderLock against other instances. Both of those load the file again
 * under the locks and let the outcome decide whether they go on.
 */
#include "storage/environments_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "common/unicode_text.h"
#include "common/utf8.h"
#include "secrets/at_rest_codec.h"
#include "storage/data_folder.h"
#include "storage/durable_file.h"
#include "storage/environments_json.h"
#include "storage/posix_file.h"
#include "storage/storage_limits.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// Makes each operation of this process one unit: a read, or a check and a write.
std::mutex& environments_lock() {
    // Not recursive, so load does not take it and relies on its callers to hold it.
    static std::mutex lock;
    return lock;
}

Result<Environments> load(const fs::path& file) {
    Result<std::optional<std::string>> text = read_data_file(file, environments_file_limit);
    if (!text) {
        return std::unexpected(text.error());
    }
    if (!*text || is_blank(**text)) {
        return Environments{};
    }
    if (!is_valid_utf8(**text)) {
        return std::unexpected(make_error(file.string() + " is not valid UTF-8"));
    }
    Result<Environments> environments = read_environments(**text, at_rest_secret_codec());
    if (!environments) {
        // Only a parse failure is given damaged_file_code here, the one code that
        // set_damaged_environments_aside acts on.
        return std::unexpected(Error{
            damaged_file_code, file.string() + " is damaged: " + environments.error().message});
    }
    return environments;
}

// "YYYYMMDD-HHMMSS" in UTC: sortable, and free of characters a file name should avoid.
std::string utc_stamp(std::chrono::system_clock::time_point now) {
    const std::time_t time = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    char text[32];
    // The stamp takes 15 characters and a terminator, well within the buffer. A time that cannot
    // be converted gives "0", which still makes a usable name ending in ".damaged-0".
    if (::gmtime_r(&time, &utc) == nullptr ||
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc) == 0) {
        return "0";
    }
    return text;
}

}  // namespace

fs::path environments_file_path() {
    return data_folder_path() / "environments.json";
}

Result<Environments> load_environments() {
    const fs::path file = environments_file_path();
    const std::lock_guard lock(environments_lock());
    return load(file);
}

Status store_environments(const Environments& environments) {
    const fs::path file = environments_file_path();
    const std::lock_guard lock(environments_lock());
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return folder;
    }
    // Taken after the mutex, since a second FolderLock in this process would wait for ever, and
    // after the folder is created, since the lock has to open it.
    const FolderLock folder_lock(file.parent_path());
    // The loaded content is dropped; only its success matters. Checking under both locks keeps a
    // cooperating instance from changing the file before the replacement.
    if (Result<Environments> on_disk = load(file); !on_disk) {
        return std::unexpected(on_disk.error());
    }
    Result<std::string> text = write_environments(environments, at_rest_secret_codec());
    if (!text) {
        return std::unexpected(text.error());
    }
    return replace_file_durably(file, *text);
}

Result<fs::path> set_damaged_environments_aside(std::chrono::system_clock::time_point now) {
    const fs::path file = environments_file_path();
    const std::lock_guard lock(environments_lock());
    const FolderLock folder_lock(file.parent_path());
    // Judged afresh under the locks, so a file repaired since the caller's failed load is not
    // moved.
    if (Result<Environments> loaded = load(file);
        loaded || loaded.error().code != damaged_file_code) {
        return fs::path();  // nothing to start over from: the file is sound, missing or unreadable
    }
    const std::string stamp = ".damaged-" + utc_stamp(now);
    // Never over an earlier damaged file: a second start over in the same second gets "-2".
    for (int attempt = 1;; ++attempt) {
        fs::path aside = file;
        aside += attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt);
        // RENAME_NOREPLACE tests for the name and renames in one step, so no file can appear in
        // between. If ".damaged-S" is taken, attempt 2 tries ".damaged-S-2".
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            return aside;
        }
        // Only a taken name is worth another try; the hundredth such clash is returned as the
        // error.
        if (errno != EEXIST || attempt == 100) {
            return std::unexpected(os_error(errno));
        }
    }
}

}  // namespace quorvel

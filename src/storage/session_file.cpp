#include "storage/session_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "common/unicode_text.h"
#include "common/utf8.h"
#include "secrets/at_rest_codec.h"
#include "storage/data_folder.h"
#include "storage/durable_file.h"
#include "storage/posix_file.h"
#include "storage/storage_limits.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// Makes each load and save of this process one unit.
std::mutex& session_lock() {
    static std::mutex lock;
    return lock;
}

// "{file}.damaged-{YYYYmmdd-HHMMSS}", with "-2", "-3", ... when one of that second exists.
fs::path damaged_name(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string stem = fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", file.string(), local);
    fs::path aside(stem);
    std::error_code ignored;
    for (int n = 2; fs::symlink_status(aside, ignored).type() != fs::file_type::not_found; ++n) {
        aside = fs::path(fmt::format("{}-{}", stem, n));
    }
    return aside;
}

// Moves the damaged file aside; the text says where it went, or why it stayed.
std::string set_aside(const fs::path& file, const std::string& why) {
    const fs::path aside = damaged_name(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        return fmt::format("{} is damaged: {}; it could not be kept aside: {}", file.string(), why,
                           os_error(errno).message);
    }
    return fmt::format("{} is damaged: {}; it is kept as {}", file.string(), why, aside.string());
}

// Why the text cannot be the session, or nothing with the session read (none for a blank text).
std::optional<std::string> damage_of(const std::string& text, std::optional<Session>& session) {
    if (!is_valid_utf8(text)) {
        return "not valid UTF-8";
    }
    if (is_blank(text)) {
        return std::nullopt;
    }
    Result<Session> read = read_session(text, at_rest_secret_codec());
    if (!read) {
        return read.error().message;
    }
    session = std::move(*read);
    return std::nullopt;
}

// A regular file over the limit is damaged too: it would never load.
bool too_large(const fs::path& file) {
    std::error_code failed;
    return fs::is_regular_file(file, failed) && fs::file_size(file, failed) > session_file_limit &&
           !failed;
}

}  // namespace

fs::path session_file_path() {
    return data_folder_path() / "session.json";
}

Result<SessionLoad> load_session() {
    const fs::path file = session_file_path();
    const std::lock_guard lock(session_lock());
    SessionLoad load;
    if (too_large(file)) {
        load.damage = set_aside(file, fmt::format("larger than {} bytes", session_file_limit));
        return load;
    }
    Result<std::optional<std::string>> text = read_data_file(file, session_file_limit);
    if (!text) {
        return std::unexpected(text.error());
    }
    if (!*text) {
        return load;
    }
    if (std::optional<std::string> why = damage_of(**text, load.session)) {
        load.damage = set_aside(file, *why);
    }
    return load;
}

Status save_session(const Session& session) {
    const fs::path file = session_file_path();
    Result<std::string> text = write_session(session, at_rest_secret_codec());
    if (!text) {
        return std::unexpected(text.error());
    }
    const std::lock_guard lock(session_lock());
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return folder;
    }
    const FolderLock folder_lock(file.parent_path());
    return replace_file_durably(file, *text);
}

}  // namespace quorvel

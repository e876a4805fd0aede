#pragma once

// "session.json" in the data folder: the open tabs, kept so that a restart brings them back.

#include <filesystem>
#include <optional>
#include <string>

#include "common/error.h"
#include "storage/session_json.h"

namespace quorvel {

// "session.json" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path session_file_path();

// What a start finds of the last session.
struct SessionLoad {
    std::optional<Session> session;  // nothing: no file, a blank one, or a damaged one
    // For a damaged file: "{path} is damaged: {why}; it is kept as {aside}" (or, when it could
    // not be moved, why not), for the one line the start writes about it.
    std::optional<std::string> damage;
};

// Reads the saved session. A file that is not UTF-8, is larger than session_file_limit or does
// not parse is damaged: it is renamed to "session.json.damaged-{YYYYmmdd-HHMMSS}" (local time)
// beside it, so that the next save cannot replace it, and the load has no session. Fails with
// the read's error for a file that cannot be read (no regular file, access denied).
[[nodiscard]] Result<SessionLoad> load_session();

// Rewrites the file whole and durably through "session.json.tmp", 0600, the secrets sealed as
// in the favorites file. A failure leaves the old file as it was.
[[nodiscard]] Status save_session(const Session& session);

}  // namespace quorvel

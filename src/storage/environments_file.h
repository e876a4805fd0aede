#pragma once

// "environments.json" in the data folder: the Globals, the environments and which one is active.

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "common/error.h"
#include "variables/environment.h"

namespace quorvel {

// The code of a load that failed because the file cannot be parsed (HRESULT of invalid data):
// the file is kept and every store refuses until the user starts over.
inline constexpr std::uint32_t damaged_file_code = 0x8007000D;

// "environments.json" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path environments_file_path();

// The file's environments. A missing or blank file is empty; an unparsable one fails with
// damaged_file_code and "{path} is damaged: {reader message at line and column}"; one that
// cannot be read (not a regular file, too large, not UTF-8) with a line naming it.
[[nodiscard]] Result<Environments> load_environments();

// Makes the environments the file's whole content, through "environments.json.tmp" (mode
// 0600, flushed, renamed over it), secret values sealed as auth secrets are. Refuses with the
// load's error, writing nothing, when the file on disk cannot be loaded (a damaged file is
// never overwritten).
[[nodiscard]] Status store_environments(const Environments& environments);

// Starts over from a damaged file: renames it to "environments.json.damaged-{UTC
// YYYYMMDD-HHMMSS of now}" beside it (with "-2", "-3", ... when that name is taken) and returns
// that path; the next load is empty. A file that is not damaged (sound, missing, unreadable)
// stays and the path is empty. Fails with the OS error of the rename.
[[nodiscard]] Result<std::filesystem::path> set_damaged_environments_aside(
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace quorvel

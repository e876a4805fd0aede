#pragma once

#include <filesystem>

#include "common/error.h"

namespace quorvel {

// The base folder: LOCALAPPDATA when defined (even empty), else the XDG data home
// ($XDG_DATA_HOME when absolute, else $HOME/.local/share), else $TMPDIR or /tmp.
// Reads the environment afresh on every call; never touches the file system.
[[nodiscard]] std::filesystem::path base_folder_path();

// The per-user data folder: the base folder joined with "Quorvel". Never fails, caches nothing.
[[nodiscard]] std::filesystem::path data_folder_path();

// The folder older versions used: the base folder joined with "Tavrin".
[[nodiscard]] std::filesystem::path legacy_folder_path();

// Moves the legacy folder to the data folder by one rename when the data folder does not exist
// and the legacy folder does. A failure is written to stderr as
// "could not move {} to {}: {}\n"; it never stops the start.
void migrate_legacy_folder();

// Creates the folder and any missing parents; an existing folder is success.
// Fails with the OS error, e.g. when a plain file stands in the way.
[[nodiscard]] Status create_folder(const std::filesystem::path& folder);

}  // namespace quorvel

#pragma once

// The program's own switches, kept across runs in "preferences.json" in the data folder.

#include <filesystem>

#include "common/error.h"

namespace quorvel {

// "preferences.json" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path preferences_file_path();

// The switches as stored; each is off unless the file says otherwise.
struct Preferences {
    bool keep_cookies = false;  // member "keep_cookies"
};

// Reads the file: a missing, unreadable or damaged file, or a member of another type, gives the
// switch's default (a program must start whatever the file holds). Members it does not know
// are ignored. Blocks on the disk.
[[nodiscard]] Preferences read_preferences();

// Stores the "keep_cookies" switch, keeping every other member the file holds (those of newer
// or older versions), through a sibling flushed and renamed over the file. Blocks on the disk.
[[nodiscard]] Status write_keep_cookies(bool on);

}  // namespace quorvel

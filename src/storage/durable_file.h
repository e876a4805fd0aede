#pragma once

// Replacing a data file whole, so that a reader, a crash or a power loss sees the old file or
// the new one and never a half-written one; and the lock that keeps two running instances from
// writing the same file at once.

#include <filesystem>
#include <string_view>

#include "common/error.h"
#include "storage/posix_file.h"

namespace quorvel {

// Holds an advisory lock on a folder while it lives, so that two running instances neither
// write the shared temporary file at the same time nor lose each other's change. One holder per
// process at a time: a second lock on the same folder in this process waits for ever.
class FolderLock {
  public:
    // Waits for the lock; a folder that cannot be opened is left unlocked (the write that
    // follows reports why it is unusable).
    explicit FolderLock(const std::filesystem::path& folder);

  private:
    FileDescriptor dir_;
};

// Writes the text to "{file}.tmp" (created 0600, or made so), flushes it to disk, renames it
// over the file and flushes the folder. A failure is the OS error; the file is then untouched
// (a failed rename leaves the temporary file, which the next write overwrites).
[[nodiscard]] Status replace_file_durably(const std::filesystem::path& file, std::string_view text);

}  // namespace quorvel

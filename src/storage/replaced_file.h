#pragma once

// Rewriting a whole data file of the program's own so that a reader sees the old content or the
// new, never a mixture, and two running instances never interleave their changes.

#include <filesystem>
#include <string_view>

#include "common/error.h"
#include "storage/posix_file.h"

namespace quorvel {

// Holds an advisory lock on the data folder for one change, so that two running instances
// neither write the shared temporary file at the same time nor lose each other's change.
// A folder that cannot be opened is not locked: the write that follows reports why.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& folder);

  private:
    FileDescriptor dir_;
};

// Writes the text to the file's sibling with the extension replaced by "json.tmp" (mode 0600),
// flushes it to disk and renames it over the file. Fails with the OS error; the old file is
// then intact (a failed rename leaves the sibling behind).
[[nodiscard]] Status replace_file_durably(const std::filesystem::path& file, std::string_view text);

}  // namespace quorvel

#pragma once

#include <filesystem>
#include <string_view>

#include "common/error.h"

namespace quorvel {

// Makes `bytes` the content of the file, unless it already holds exactly these bytes: then the
// file is not touched (its time stays, a watcher sees nothing). A change goes through a flushed
// sibling renamed over the file, so a failed write leaves the old content. True when written.
[[nodiscard]] Result<bool> write_if_changed(const std::filesystem::path& file,
                                            std::string_view bytes);

// Writes a file that must not exist yet (an import into a new folder), without flushing it:
// the importer flushes the whole folder once at the end with flush_file_system.
[[nodiscard]] Status write_new_file(const std::filesystem::path& file, std::string_view bytes);

// Flushes everything written to the file system that holds `folder`.
[[nodiscard]] Status flush_file_system(const std::filesystem::path& folder);

}  // namespace quorvel

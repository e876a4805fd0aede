#pragma once

// Writing a file the user chose (a response body saved to disk).

#include <filesystem>
#include <string_view>

#include "common/error.h"

namespace quorvel {

// Makes `bytes` the whole content of the file at `path`. The bytes go into a new sibling
// first, flushed to disk, which then replaces the file in one rename: a write that fails
// (a full disk) leaves an existing file as it was and no sibling behind. The file has the
// permissions of any new file of the user's (0666 less the umask). Fails with the OS error,
// e.g. "No space left on device (os error 28)". Blocks for as long as the disk takes: run it
// off the UI thread.
[[nodiscard]] Status write_saved_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quorvel

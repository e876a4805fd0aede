#pragma once

#include <expected>
#include <filesystem>

namespace quorvel {

// Creates the folder and each missing parent with mode 0700, since what we keep in our folders
// (requests, cookies, keys) is one user's alone. An existing folder is success; on failure the
// errno of the step that failed.
[[nodiscard]] std::expected<void, int> create_private_folders(const std::filesystem::path& folder);

}  // namespace quorvel

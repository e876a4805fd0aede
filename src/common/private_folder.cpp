/*
 * Tries the deepest folder first and climbs to its parents only when mkdir reports ENOENT, so an
 * existing tree costs one failed mkdir and one stat.
 */
#include "common/private_folder.h"

#include <sys/stat.h>

#include <cerrno>

namespace quorvel {

std::expected<void, int> create_private_folders(const std::filesystem::path& folder) {
    if (folder.empty() || ::mkdir(folder.c_str(), 0700) == 0) {
        return {};
    }
    int err = errno;
    if (err == ENOENT && folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto parent = create_private_folders(folder.parent_path()); !parent) {
            return parent;
        }
        if (::mkdir(folder.c_str(), 0700) == 0) {
            return {};
        }
        err = errno;
    }
    struct stat st {};
    // EEXIST also comes when another process made the folder meanwhile; a plain file of that name
    // keeps the error.
    if (err == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return {};
    }
    return std::unexpected(err);
}

}  // namespace quorvel

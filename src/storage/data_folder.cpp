#include "storage/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/private_folder.h"

namespace quorvel {

namespace fs = std::filesystem;

fs::path base_folder_path() {
    // Defined but empty still counts, so the data folder then lies in the current directory.
    if (const char* local = std::getenv("LOCALAPPDATA"); local != nullptr) {
        return fs::path(local);
    }
    if (const char* data_home = std::getenv("XDG_DATA_HOME");
        data_home != nullptr && data_home[0] == '/') {
        return fs::path(data_home);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share";
    }
    if (const char* temp = std::getenv("TMPDIR"); temp != nullptr && temp[0] != '\0') {
        return fs::path(temp);
    }
    return fs::path("/tmp");
}

fs::path data_folder_path() {
    return base_folder_path() / "Quorvel";
}

fs::path legacy_folder_path() {
    return base_folder_path() / "Tavrin";
}

void migrate_legacy_folder() {
    const fs::path legacy = legacy_folder_path();
    struct stat st {};
    // Anything under the data folder's name, even a plain file or an unreadable entry, means
    // there is nothing to migrate; a failing query counts as absence.
    if (::stat(data_folder_path().c_str(), &st) == 0) {
        return;
    }
    if (::stat(legacy.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return;
    }
    if (::rename(legacy.c_str(), data_folder_path().c_str()) != 0) {
        const int err = errno;
        std::fprintf(stderr, "could not move %s to %s: %s\n", legacy.c_str(),
                     data_folder_path().c_str(), os_error(err).message.c_str());
    }
}

Status create_folder(const fs::path& folder) {
    if (auto created = create_private_folders(folder); !created) {
        return std::unexpected(os_error(created.error()));
    }
    return {};
}

}  // namespace quorvel

#include "storage/replaced_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quorvel {

namespace fs = std::filesystem;

FolderLock::FolderLock(const fs::path& folder) {
    Result<FileDescriptor> dir =
        open_file(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
    if (!dir) {
        return;
    }
    dir_ = std::move(*dir);
    while (::flock(dir_.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
}

Status replace_file_durably(const fs::path& file, std::string_view text) {
    fs::path temporary = file;
    temporary.replace_extension("json.tmp");
    Result<FileDescriptor> out = open_private_file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out) {
        return std::unexpected(out.error());
    }
    Status written = write_all(out->get(), text);
    // On disk before the rename, so that a crash or power loss leaves the old file or the new
    // one, never a renamed file whose content had not yet reached the disk.
    if (written && ::fsync(out->get()) != 0) {
        written = std::unexpected(os_error(errno));
    }
    Status closed = out->close();
    if (!written || !closed) {
        return written ? closed : written;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return std::unexpected(os_error(errno));
    }
    return sync_folder(file.parent_path());
}

}  // namespace quorvel

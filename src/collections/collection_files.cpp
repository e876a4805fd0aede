/*
 * Writes the files of a collection folder in two ways, depending on whether a file may already
 * exist. Saving compares with the old content and replaces it whole when it differs, while an
 * import creates each file exclusively and leaves the flushing to one later call.
 */
#include "collections/collection_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "collections/collection_limits.h"
#include "storage/posix_file.h"
#include "storage/saved_file.h"

namespace quorvel {

Result<bool> write_if_changed(const std::filesystem::path& file, std::string_view bytes) {
    Result<std::optional<std::string>> old = read_data_file(file, collection_file_limit);
    if (old && *old && **old == bytes) {
        return false;
    }
    // An unreadable or oversized old file is replaced like any other changed one.
    if (Status written = write_saved_file(file, bytes); !written) {
        return std::unexpected(written.error());
    }
    return true;
}

Status write_new_file(const std::filesystem::path& file, std::string_view bytes) {
    // O_EXCL makes the open fail when the name is taken, so an existing file is not truncated.
    Result<FileDescriptor> out = open_file(file, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (!out) {
        return std::unexpected(
            make_error("cannot write " + file.string() + ": " + out.error().message));
    }
    Status written = write_all(out->get(), bytes);
    Status closed = out->close();
    // The file is closed even after a failed write, and the write's error is the one reported.
    return written ? closed : written;
}

Status flush_file_system(const std::filesystem::path& folder) {
    Result<FileDescriptor> dir = open_file(folder, O_RDONLY | O_DIRECTORY);
    if (!dir) {
        return std::unexpected(dir.error());
    }
    // Flushes the whole file system, files below the folder included; an fsync of the folder would
    // not cover their content.
    if (::syncfs(dir->get()) != 0) {
        return std::unexpected(os_error(errno));
    }
    return {};
}

}  // namespace quorvel

/*
 * Wraps POSIX file calls so that failures come back as Result or Status values. Opening is
 * layered: open_file makes the system call, open_regular_file refuses anything but a regular file,
 * and open_private_file and open_data_file add owner-only permissions or an empty result for a
 * missing file. A FileDescriptor owns what was opened and closes it when destroyed, while
 * write_all borrows a bare descriptor and leaves it open.
 */
#include "storage/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

namespace quorvel {

// The descriptor held so far is closed first and its close error dropped. The source is left at
// -1, so one object alone closes the moved descriptor; without the self check, a self-move would
// close it and lose it.
FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        (void)close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    (void)close();
}

// Calling this again does nothing, as fd_ is already -1. A caller that needs the close error must
// call it before destruction, which discards the result.
Status FileDescriptor::close() {
    if (fd_ < 0) {
        return {};
    }
    // Linux releases the descriptor even when close fails, so it is never retried.
    const int result = ::close(std::exchange(fd_, -1));
    if (result != 0 && errno != EINTR) {
        return std::unexpected(os_error(errno));
    }
    return {};
}

// `mode` matters only when the flags can create a file. O_CLOEXEC keeps the descriptor from
// leaking into programs this process starts.
Result<FileDescriptor> open_file(const std::filesystem::path& path, int flags, unsigned mode) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return std::unexpected(os_error(errno));
    }
    return FileDescriptor(fd);
}

namespace {

// Both the refusal in open_regular_file and the comparison in read_failure use this text, so they
// must keep sharing it.
Error not_regular(const std::filesystem::path& path) {
    return make_error(path.string() + " is not a regular file");
}

// open_file without blocking, then blocking again for a regular file; anything else is
// refused. ENXIO is what a FIFO without a reader gives a write-only open without blocking.
Result<FileDescriptor> open_regular_file(const std::filesystem::path& path, int flags,
                                         unsigned mode) {
    Result<FileDescriptor> file = open_file(path, flags | O_NONBLOCK, mode);
    if (!file) {
        return std::unexpected(file.error() == os_error(ENXIO) ? not_regular(path) : file.error());
    }
    struct stat st {};
    if (::fstat(file->get(), &st) != 0) {
        return std::unexpected(os_error(errno));
    }
    // Opening a folder read-only succeeds, so it is turned down here with the error a write open
    // would give.
    if (S_ISDIR(st.st_mode)) {
        return std::unexpected(os_error(EISDIR));
    }
    if (!S_ISREG(st.st_mode)) {
        return std::unexpected(not_regular(path));
    }
    // F_SETFL replaces the status flags as a whole, so they are read first and only O_NONBLOCK is
    // cleared; O_APPEND, for one, survives.
    const int status = ::fcntl(file->get(), F_GETFL);
    if (status < 0 || ::fcntl(file->get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        return std::unexpected(os_error(errno));
    }
    return file;
}

}  // namespace

Result<FileDescriptor> open_private_file(const std::filesystem::path& path, int flags) {
    Result<FileDescriptor> file = open_regular_file(path, flags, 0600);
    if (!file) {
        return file;
    }
    struct stat st {};
    if (::fstat(file->get(), &st) != 0) {
        return std::unexpected(os_error(errno));
    }
    // The mode given to open applies only to a new file, so an existing one is narrowed here: 0644
    // & 077 is 044 and leads to fchmod, 0600 & 077 is 0 and does not.
    if ((st.st_mode & 077) != 0 && ::fchmod(file->get(), 0600) != 0) {
        return std::unexpected(os_error(errno));
    }
    return file;
}

Result<std::optional<FileDescriptor>> open_data_file(const std::filesystem::path& path) {
    Result<FileDescriptor> file = open_regular_file(path, O_RDONLY, 0);
    if (!file) {
        // ENOTDIR means a parent in the path is not a folder, so there can be no file either.
        if (file.error() == os_error(ENOENT) || file.error() == os_error(ENOTDIR)) {
            return std::optional<FileDescriptor>{};
        }
        return std::unexpected(file.error());
    }
    return std::optional<FileDescriptor>{std::move(*file)};
}

// One write may take only part of the bytes, so the rest is offered again. After a failure the
// part already written stays in the file, and undoing it is up to the caller.
Status write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(os_error(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Error read_failure(const std::filesystem::path& path, const Error& why) {
    // This message already names the path, so it is not wrapped a second time.
    if (why == not_regular(path)) {
        return why;
    }
    return make_error("cannot read " + path.string() + ": " + why.message);
}

Result<std::optional<std::string>> read_data_file(const std::filesystem::path& path,
                                                  std::size_t limit) {
    const auto cannot_read = [&](const Error& why) {
        return std::unexpected(read_failure(path, why));
    };
    const auto too_large = [&] {
        return std::unexpected(make_error(path.string() + " is larger than the limit of " +
                                          std::to_string(limit) + " bytes"));
    };
    Result<std::optional<FileDescriptor>> file = open_data_file(path);
    if (!file) {
        return cannot_read(file.error());
    }
    if (!*file) {
        return std::optional<std::string>{};
    }
    const int fd = (*file)->get();
    std::string content;
    struct stat st {};
    // The size only allows an early refusal and one allocation; the loop below still reads to the
    // real end, even when the size is unknown or 0.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        if (static_cast<std::uint64_t>(st.st_size) > limit) {
            return too_large();
        }
        content.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[64 * 1024];
    // Content over the limit returns at once, so `room` is at least 1 and a read of 0 always means
    // the end. With a limit of 10 and 10 bytes held, one more byte is asked for: none is success,
    // one is too large.
    for (;;) {
        // One byte more than the limit tells a file that grew past it while being read.
        const std::size_t room = limit + 1 - content.size();
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return cannot_read(os_error(errno));
        }
        if (n == 0) {
            return std::optional<std::string>{std::move(content)};
        }
        content.append(buffer, static_cast<std::size_t>(n));
        if (content.size() > limit) {
            return too_large();
        }
    }
}

// A rename is sure to survive a crash only once its folder is synced. A bare file name has an
// empty parent path, which stands for the current folder.
Status sync_folder(const std::filesystem::path& folder) {
    Result<FileDescriptor> dir =
        open_file(folder.empty() ? std::filesystem::path(".") : folder, O_RDONLY | O_DIRECTORY);
    if (!dir) {
        return std::unexpected(dir.error());
    }
    // Some file systems cannot sync a folder at all; that says nothing about the rename.
    if (::fsync(dir->get()) != 0 && errno != EINVAL && errno != EROFS) {
        return std::unexpected(os_error(errno));
    }
    return {};
}

}  // namespace quorvel

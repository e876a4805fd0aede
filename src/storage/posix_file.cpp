#include "storage/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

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

Result<FileDescriptor> open_private_file(const std::filesystem::path& path, int flags) {
    Result<FileDescriptor> file = open_file(path, flags, 0600);
    if (!file) {
        return file;
    }
    struct stat st {};
    if (::fstat(file->get(), &st) != 0) {
        return std::unexpected(os_error(errno));
    }
    if ((st.st_mode & 077) != 0 && ::fchmod(file->get(), 0600) != 0) {
        return std::unexpected(os_error(errno));
    }
    return file;
}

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

Result<std::optional<std::string>> read_whole_file(const std::filesystem::path& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::optional<std::string>{};
        }
        return std::unexpected(os_error(errno));
    }
    const FileDescriptor file(fd);
    std::string content;
    struct stat st {};
    if (::fstat(file.get(), &st) == 0 && st.st_size > 0) {
        content.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(os_error(errno));
        }
        if (n == 0) {
            return std::optional<std::string>{std::move(content)};
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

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

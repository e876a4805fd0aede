#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/error.h"

namespace quorvel {

// An owned file descriptor. The destructor closes quietly; close() reports the close's error,
// which for a written file may be the first news of a failed write.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool is_open() const { return fd_ >= 0; }
    [[nodiscard]] Status close();

  private:
    int fd_;
};

// open(2) with O_CLOEXEC added; fails with the OS error.
[[nodiscard]] Result<FileDescriptor> open_file(const std::filesystem::path& path, int flags,
                                               unsigned mode = 0600);

// open_file for a file of this user's data: an existing file that group or others may read
// (an old leftover, a file copied in) is made 0600 through the descriptor before anything is
// written, since O_CREAT's mode applies only to a file it creates. Fails with the OS error.
[[nodiscard]] Result<FileDescriptor> open_private_file(const std::filesystem::path& path,
                                                       int flags);

// Writes every byte, retrying short writes and interruptions.
[[nodiscard]] Status write_all(int fd, std::string_view bytes);

// The whole content of a file; empty when the file or one of its folders does not exist
// (ENOENT, or ENOTDIR when a plain file stands where a folder should be).
[[nodiscard]] Result<std::optional<std::string>> read_whole_file(const std::filesystem::path& path);

// Flushes a folder's entries (a rename inside it) to disk.
[[nodiscard]] Status sync_folder(const std::filesystem::path& folder);

}  // namespace quorvel

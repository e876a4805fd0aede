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

// open_file for a file of this user's data, which must be a regular file: it is opened
// without blocking (a FIFO put in its place cannot hang the caller) and anything else is
// refused with "{path} is not a regular file" (a folder with the OS error, EISDIR). An
// existing file that group or others may read (an old leftover, a file copied in) is made
// 0600 through the descriptor before anything is written, since O_CREAT's mode applies only to
// a file it creates. Otherwise fails with the OS error.
[[nodiscard]] Result<FileDescriptor> open_private_file(const std::filesystem::path& path,
                                                       int flags);

// open_file for reading a data file, with the same guard: without blocking, and refused with
// "{path} is not a regular file" unless it is one (a folder with the OS error). Empty when
// the file or one of its folders does not exist (ENOENT, or ENOTDIR when a plain file stands
// where a folder should be); other failures are the OS error.
[[nodiscard]] Result<std::optional<FileDescriptor>> open_data_file(
    const std::filesystem::path& path);

// Writes every byte, retrying short writes and interruptions.
[[nodiscard]] Status write_all(int fd, std::string_view bytes);

// A failure to read a data file as a line naming it: "cannot read {path}: {why}", or the
// open's "{path} is not a regular file" as it is.
[[nodiscard]] Error read_failure(const std::filesystem::path& path, const Error& why);

// The whole content of a data file opened by open_data_file; empty when it does not exist.
// Fails with a read_failure, or "{path} is larger than the limit of {limit} bytes" for a file
// that holds more.
[[nodiscard]] Result<std::optional<std::string>> read_data_file(const std::filesystem::path& path,
                                                                std::size_t limit);

// Flushes a folder's entries (a rename inside it) to disk.
[[nodiscard]] Status sync_folder(const std::filesystem::path& folder);

}  // namespace quorvel

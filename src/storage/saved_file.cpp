#include "storage/saved_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "storage/posix_file.h"

namespace quorvel {

namespace {

// A hidden sibling that no one else uses: the process and a counter make it unique here, and
// O_EXCL makes sure it is new.
Result<std::pair<std::filesystem::path, FileDescriptor>> open_sibling(
    const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0;; ++attempt) {
        // Appended piece by piece: g++ 12 sees a false overlap in `"." + name + ...` (-Wrestrict).
        std::string name = ".";
        name += path.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(++counter);
        name += ".part";
        std::filesystem::path sibling = path;
        sibling.replace_filename(name);
        auto file = open_file(sibling, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (file) {
            return std::pair{std::move(sibling), std::move(*file)};
        }
        if (file.error() != os_error(EEXIST) || attempt == 100) {
            return std::unexpected(file.error());
        }
    }
}

Status write_and_close(FileDescriptor& file, std::string_view bytes) {
    if (Status written = write_all(file.get(), bytes); !written) {
        return written;
    }
    if (::fsync(file.get()) != 0) {
        return std::unexpected(os_error(errno));
    }
    return file.close();
}

}  // namespace

Status write_saved_file(const std::filesystem::path& path, std::string_view bytes) {
    auto sibling = open_sibling(path);
    if (!sibling) {
        return std::unexpected(sibling.error());
    }
    auto& [sibling_path, file] = *sibling;
    Status done = write_and_close(file, bytes);
    if (done && ::rename(sibling_path.c_str(), path.c_str()) != 0) {
        done = std::unexpected(os_error(errno));
    }
    if (!done) {
        static_cast<void>(file.close());
        ::unlink(sibling_path.c_str());
    }
    return done;
}

}  // namespace quorvel

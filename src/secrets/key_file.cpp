#include "secrets/key_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/private_folder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

Error file_error(std::string_view what, const fs::path& file, int errnum) {
    return make_error(std::string(what) + " " + file.string() + ": " + os_error(errnum).message);
}

// An owned descriptor that closes itself; close errors of a read-only file carry no news.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

Status create_private_folder(const fs::path& folder) {
    if (auto created = create_private_folders(folder); !created) {
        return std::unexpected(file_error("cannot create the key folder", folder, created.error()));
    }
    return {};
}

Status write_all(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(os_error(errno));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return {};
}

void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<fs::path> key_file_path() {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        config = fs::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return config / "Quorvel" / "secrets.key";
}

Result<std::optional<SecretKey>> read_key_file(const fs::path& file) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) {
        const int err = errno;
        if (err == ENOENT) {
            return std::optional<SecretKey>{};
        }
        return std::unexpected(file_error("cannot read the key file", file, err));
    }
    SecretKey key{};
    unsigned char extra = 0;
    ssize_t n = 0;
    do {
        n = ::read(fd.get(), key.data(), key.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int err = errno;
        return std::unexpected(file_error("cannot read the key file", file, err));
    }
    if (static_cast<std::size_t>(n) != key.size() || ::read(fd.get(), &extra, 1) != 0) {
        sodium_memzero(key.data(), key.size());
        return std::unexpected(make_error("the key file " + file.string() + " is damaged"));
    }
    return std::optional<SecretKey>{key};
}

Result<SecretKey> create_key_file(const fs::path& file, const SecretKey& key) {
    if (Status folder = create_private_folder(file.parent_path()); !folder) {
        return std::unexpected(folder.error());
    }
    // Written whole under a private name, then linked into place: link never replaces, so two
    // processes creating the key at once agree on the first one, and no reader sees half a key.
    std::string staging_name = file.string() + ".XXXXXX";
    Descriptor fd(::mkostemp(staging_name.data(), O_CLOEXEC));  // mkostemp creates it 0600
    const int open_errno = errno;
    const fs::path staging = staging_name;
    if (fd.get() < 0) {
        return std::unexpected(file_error("cannot create the key file", staging, open_errno));
    }
    Status written = write_all(fd.get(), key.data(), key.size());
    if (written && ::fsync(fd.get()) != 0) {
        written = std::unexpected(os_error(errno));
    }
    if (written && ::close(fd.release()) != 0) {
        written = std::unexpected(os_error(errno));
    }
    if (!written) {
        ::unlink(staging.c_str());
        return std::unexpected(make_error("cannot write the key file " + staging.string() + ": " +
                                          written.error().message));
    }
    const int linked = ::link(staging.c_str(), file.c_str());
    const int link_errno = errno;
    ::unlink(staging.c_str());
    if (linked != 0 && link_errno != EEXIST) {
        return std::unexpected(file_error("cannot create the key file", file, link_errno));
    }
    sync_folder(file.parent_path());
    if (linked == 0) {
        return key;
    }
    Result<std::optional<SecretKey>> existing = read_key_file(file);
    if (!existing) {
        return std::unexpected(existing.error());
    }
    if (!*existing) {
        return std::unexpected(make_error("the key file " + file.string() + " vanished"));
    }
    return **existing;
}

}  // namespace quorvel

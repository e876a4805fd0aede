#include "secrets/key_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <expected>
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

Error damaged(const fs::path& file) {
    return make_error("the key file " + file.string() + " is damaged");
}

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// At most a little more than either record holds, so a huge file cannot take memory; the
// errno of a failed read.
std::expected<std::string, int> read_record_bytes(int fd) {
    constexpr std::size_t limit = 2 * key_in_secret_service_text.size();
    std::string content(limit + 1, '\0');
    std::size_t size = 0;
    while (size < content.size()) {
        const ssize_t n = ::read(fd, content.data() + size, content.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int err = errno;
            sodium_memzero(content.data(), content.size());
            return std::unexpected(err);
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    sodium_memzero(content.data() + size, content.size() - size);
    content.resize(size);
    return content;
}

std::optional<KeyRecord> parse_record(std::string_view content) {
    if (content == key_in_secret_service_text) {
        return KeyRecord{.place = KeyPlace::SecretService};
    }
    if (content.size() != secret_key_size) {
        return std::nullopt;
    }
    KeyRecord record{.place = KeyPlace::File};
    std::memcpy(record.key.data(), content.data(), content.size());
    return record;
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

Result<std::optional<KeyRecord>> read_key_record(const fs::path& file) {
    // O_NONBLOCK so that a FIFO put in its place cannot hang the caller; files ignore it.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0) {
        const int err = errno;
        if (err == ENOENT) {
            return std::optional<KeyRecord>{};
        }
        return std::unexpected(file_error("cannot read the key file", file, err));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        const int err = errno;
        return std::unexpected(file_error("cannot read the key file", file, err));
    }
    if (!S_ISREG(st.st_mode)) {
        return std::unexpected(damaged(file));
    }
    // A key others could read is made private before it seals anything more; refusing it
    // instead would only leave this user's saved secrets unreadable, and what others may
    // already have read stays read either way. A file we may not change (another user's)
    // fails here.
    if ((st.st_mode & 077) != 0 && ::fchmod(fd.get(), 0600) != 0) {
        const int err = errno;
        return std::unexpected(make_error("cannot make the key file " + file.string() +
                                          " private: " + os_error(err).message));
    }
    std::expected<std::string, int> content = read_record_bytes(fd.get());
    if (!content) {
        return std::unexpected(file_error("cannot read the key file", file, content.error()));
    }
    std::optional<KeyRecord> record = parse_record(*content);
    sodium_memzero(content->data(), content->size());
    if (!record) {
        return std::unexpected(damaged(file));
    }
    return record;
}

Result<KeyRecord> create_key_record(const fs::path& file, const KeyRecord& record) {
    if (Status folder = create_private_folder(file.parent_path()); !folder) {
        return std::unexpected(folder.error());
    }
    // Written whole under a private name, then linked into place: link never replaces, so two
    // processes creating the record at once agree on the first one, and no reader sees half.
    std::string staging_name = file.string() + ".XXXXXX";
    Descriptor fd(::mkostemp(staging_name.data(), O_CLOEXEC));  // mkostemp creates it 0600
    const int open_errno = errno;
    const fs::path staging = staging_name;
    if (fd.get() < 0) {
        return std::unexpected(file_error("cannot create the key file", staging, open_errno));
    }
    Status written = record.place == KeyPlace::File
                         ? write_all(fd.get(), record.key.data(), record.key.size())
                         : write_all(fd.get(), bytes(key_in_secret_service_text),
                                     key_in_secret_service_text.size());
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
        return record;
    }
    Result<std::optional<KeyRecord>> existing = read_key_record(file);
    if (!existing) {
        return std::unexpected(existing.error());
    }
    if (!*existing) {
        return std::unexpected(make_error("the key file " + file.string() + " vanished"));
    }
    return **existing;
}

}  // namespace quorvel

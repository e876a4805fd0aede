/*
 * Checks the files of a streamed body before the send and derives content types from file names.
 * inspect_streamed_files passes each path to readable_size, which opens the file, measures it and
 * closes it again, so the sizes describe the files at that moment. content_type_for_file looks at
 * the name alone and touches no disk.
 */
#include "request/streamed_body.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/unicode_text.h"

namespace quorvel {
namespace {

Error unreadable(const std::string& path, int errnum) {
    return make_error("cannot read file " + path + ": " + std::strerror(errnum));
}

// Opening is the test that counts: a file the permissions or a dangling link keep from us
// would otherwise fail only once the request head has gone out.
Result<std::uint64_t> readable_size(const std::string& path) {
    if (path.empty()) {
        return std::unexpected(make_error("cannot read file: no file chosen"));
    }
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal device from becoming the controlling terminal. Both kinds are then refused below as
    // not regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return std::unexpected(unreadable(path, errno));
    }
    struct stat info {};
    const int stated = ::fstat(fd, &info);
    // Saved before close, which may overwrite errno.
    const int stat_errno = errno;
    ::close(fd);
    if (stated != 0) {
        return std::unexpected(unreadable(path, stat_errno));
    }
    // A directory opens for reading without error, so it has to be refused here. No call has
    // failed at this point, so the error number is chosen to give a fitting text.
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(unreadable(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    }
    return static_cast<std::uint64_t>(info.st_size);
}

struct KnownType {
    std::string_view extension;
    std::string_view type;
};

// Extensions stand without their dot. The array size must match the number of entries: a spare
// slot would have an empty extension, which a name such as "notes." would match.
constexpr std::array<KnownType, 24> known_types = {{
    {"bin", "application/octet-stream"},
    {"css", "text/css"},
    {"csv", "text/csv"},
    {"gif", "image/gif"},
    {"gz", "application/gzip"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/jpeg"},
    {"js", "text/javascript"},
    {"json", "application/json"},
    {"md", "text/markdown"},
    {"mp3", "audio/mpeg"},
    {"mp4", "video/mp4"},
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"svg", "image/svg+xml"},
    {"tar", "application/x-tar"},
    {"txt", "text/plain"},
    {"wasm", "application/wasm"},
    {"webp", "image/webp"},
    {"xml", "application/xml"},
    {"yaml", "application/yaml"},
    {"zip", "application/zip"},
}};

}  // namespace

Result<std::vector<std::uint64_t>> inspect_streamed_files(const StreamedBody& body) {
    std::vector<std::uint64_t> sizes;
    const auto add = [&sizes](const std::string& path) -> Status {
        Result<std::uint64_t> size = readable_size(path);
        if (!size) {
            return std::unexpected(std::move(size.error()));
        }
        sizes.push_back(*size);
        return {};
    };
    if (body.kind == StreamedBody::Kind::File) {
        if (Status added = add(body.file); !added) {
            return std::unexpected(std::move(added.error()));
        }
    }
    if (body.kind == StreamedBody::Kind::Multipart) {
        for (const OutgoingPart& part : body.parts) {
            // Text parts add no size, so the result is indexed by file part, as sent_parts reads
            // it.
            if (part.file.empty()) {
                continue;
            }
            if (Status added = add(part.file); !added) {
                return std::unexpected(std::move(added.error()));
            }
        }
    }
    return sizes;
}

// Only the last extension counts: "a.tar.gz" gives application/gzip. The directory is cut off
// first, so the dot in "conf.d/data" is not taken for one, and a name like ".json", whose only dot
// comes first, has no extension and gets the fallback.
std::string_view content_type_for_file(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        const std::string_view extension = name.substr(dot + 1);
        for (const KnownType& known : known_types) {
            if (equals_ignoring_ascii_case(known.extension, extension)) {
                return known.type;
            }
        }
    }
    return "application/octet-stream";
}

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace quorvel {

// One part of a multipart body as it is sent: a text value, or a file read from disk while
// sending (file non-empty; value is then unused). An empty content type sends the default:
// none for a text part, the file's type from its name for a file part.
struct OutgoingPart {
    std::string name;
    std::string value;
    std::string file;
    std::string content_type;

    bool operator==(const OutgoingPart&) const = default;
};

// A body read while it is sent rather than held in memory: a multipart form, or one file.
struct StreamedBody {
    enum class Kind : std::uint8_t { None, Multipart, File };
    Kind kind = Kind::None;
    std::vector<OutgoingPart> parts;  // with Multipart, in sending order
    std::string file;                 // with File, the path

    [[nodiscard]] bool empty() const { return kind == Kind::None; }
    bool operator==(const StreamedBody&) const = default;
};

// The size of every file the body reads, in order (the parts' files, or the one file); the
// first that cannot be opened for reading, or is not a regular file, is refused by an error
// naming it: "cannot read file /path: No such file or directory".
[[nodiscard]] Result<std::vector<std::uint64_t>> inspect_streamed_files(const StreamedBody& body);

// The content type a file is sent with when none is typed, from its name's extension;
// "application/octet-stream" when the extension is not known.
[[nodiscard]] std::string_view content_type_for_file(std::string_view path);

}  // namespace quorvel

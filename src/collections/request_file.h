#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "collections/collection_request.h"
#include "common/error.h"

namespace quorvel {

// The text of a request file: an indented JSON object with "name" (only when the file name
// could not hold it), "method", "url", "params", "headers", "cookies", "auth" (left out when
// default), "body_type", "body", "parts" (the multipart rows, left out when there are none), in
// this order, two spaces per level, a final line feed.
// A secret that must_seal is written as {"secret": true}, never its value; a body with line
// feeds is an array of its lines, so that a diff shows the line that changed.
[[nodiscard]] std::string write_request_file(const CollectionRequest& request,
                                             std::optional<std::string_view> name = std::nullopt);

// A request file as read: the request (secrets kept elsewhere read as empty), which secrets it
// expects, and the name it carries when its file name was too short for it.
struct ParsedRequestFile {
    CollectionRequest request;
    ExpectedSecrets expected;
    std::optional<std::string> name;
};

// Reads a request file with the program's JSON reader and its limits. Members may come in any
// order; unknown ones are skipped, a duplicate fails; "method" and "url" are required. The
// error message ends in " at line {} column {}".
[[nodiscard]] Result<ParsedRequestFile> read_request_file(std::string_view text);

// A problem's place in a file, from a reader message that ends in " at line {} column {}";
// zeros when the message carries none.
struct TextPosition {
    std::size_t line = 0;
    std::size_t column = 0;
};
[[nodiscard]] TextPosition position_in_message(std::string_view message);

}  // namespace quorvel

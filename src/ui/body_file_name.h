#pragma once

// The file name proposed when a response body is saved.

#include <span>
#include <string>
#include <string_view>

#include "request/outgoing_request.h"

namespace quorvel {

// The name proposed for a body when nothing better can be found in the URL.
inline constexpr std::string_view fallback_body_file_name = "response";

// A file name for the body of a response to `url`: the last non-empty segment of the URL's
// path, percent-decoded, with the extension of the response's content type added unless it
// already ends in it ("…/users" with a JSON type gives "users.json"). The name is safe to put
// in a folder: no path separators (replaced by "_"), no control characters, no dots or
// spaces at either end, at most 255 bytes; when nothing is left it is "response" (with the
// extension). Pure.
[[nodiscard]] std::string body_file_name(std::string_view url,
                                         std::span<const NameValue> response_headers);

}  // namespace quorvel

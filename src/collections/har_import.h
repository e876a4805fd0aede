#pragma once

#include "collections/imported_collection.h"
#include "common/error.h"
#include "json/json_value.h"

namespace quorvel {

// True when the value looks like a HAR file: an object with a "log" object.
[[nodiscard]] bool looks_like_har(const JsonValue& document);

// A HAR 1.2 file (1.1 reads the same): one request per entry, in the file's order, named
// "{METHOD} {last path segment or host}". Headers the sender sets itself (HTTP/2
// pseudo-headers, Content-Length) are left out, an Authorization header becomes the auth, the
// browser's cookies are left out (they hold its session) and listed, like file fields.
// Fails, saying what it is not, for a log without entries or of another version.
[[nodiscard]] Result<ImportedCollection> import_har(const JsonValue& document);

}  // namespace quorvel

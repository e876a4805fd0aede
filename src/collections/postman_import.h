#pragma once

#include "collections/imported_collection.h"
#include "common/error.h"
#include "json/json_value.h"

namespace quorvel {

// True when the value looks like a Postman collection: an object with "info" and "item",
// or such an object inside {"collection": …} (the wrapper of shared exports).
[[nodiscard]] bool looks_like_postman(const JsonValue& document);

// A Postman Collection v2.0 or v2.1 (with or without the wrapper): folders, requests, query,
// headers, raw / URL-encoded / form-data bodies (text fields only), Basic, Bearer and API-key
// auth (inherited from folders and the collection, as Postman does), collection variables.
// Everything else is listed in not_imported. Fails, saying what it is not, for another schema.
[[nodiscard]] Result<ImportedCollection> import_postman(const JsonValue& document);

}  // namespace quorvel

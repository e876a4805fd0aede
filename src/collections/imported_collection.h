#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "collections/collection_request.h"
#include "records/records.h"

namespace quorvel {

// One folder or request of an imported collection. nodes[0] of a collection is its root.
struct ImportedNode {
    enum class Kind : std::uint8_t { Folder, Request };
    Kind kind = Kind::Folder;
    std::string name;
    std::string description;  // a folder's
    CollectionRequest request;
    std::vector<std::size_t> children;
};

// Something the file held that the collection does not keep, and where it was.
struct NotImported {
    std::string where;  // the folder and request names, " / " between them; "" for the file
    std::string what;   // "pre-request script", "auth digest", ...
};

// A collection read from another program's file, ready to be written as a folder.
struct ImportedCollection {
    std::string format;  // "Postman Collection v2.1", "HAR 1.2"
    std::string name;
    std::string description;
    std::vector<ImportedNode> nodes;
    // The collection's variables, kept for its environment (not resolved, not written yet).
    std::vector<KeyValue> variables;
    std::vector<NotImported> not_imported;

    [[nodiscard]] std::size_t request_count() const;
};

// One text for the user: "Not imported:" and a line per kind of thing left out, with how many
// and up to three places ("- pre-request script (12): Users / Get user, …"); "" when nothing.
[[nodiscard]] std::string not_imported_summary(const ImportedCollection& collection);

// Form fields as an "application/x-www-form-urlencoded" body: names and values
// percent-encoded, except "{{variable}}" references, which stay as they are for later.
[[nodiscard]] std::string form_body(const std::vector<KeyValue>& fields);

// A URL split at its query: the part before "?" (a "#fragment" dropped), and the query's
// name=value pairs as typed (not decoded). `had_fragment` tells whether one was dropped.
struct SplitUrl {
    std::string base;
    std::vector<KeyValue> query;
    bool had_fragment = false;
};
[[nodiscard]] SplitUrl split_url(std::string_view url);

// A request's "Authorization: Basic …" or "Bearer …" header becomes its auth, when it has none,
// so that the secret is sealed like any typed secret instead of written as a header.
void move_authorization_header(CollectionRequest& request);

// The method as the file form keeps it: trimmed, ASCII upper case ("get" is read as GET),
// GET when empty.
[[nodiscard]] std::string imported_method(std::string_view method);

}  // namespace quorvel

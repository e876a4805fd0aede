#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "collections/collection_secrets.h"
#include "collections/imported_collection.h"
#include "common/error.h"

namespace quorvel {

// Reads another program's file with the program's JSON reader and its limits: a Postman
// collection or a HAR file, whichever it is. Fails with what it is not, e.g. "not a Postman
// collection or a HAR file: it is not JSON (… at line 1 column 1)".
[[nodiscard]] Result<ImportedCollection> read_import(std::string_view text);

// read_import of a file (at most import_file_limit bytes).
[[nodiscard]] Result<ImportedCollection> read_import_file(const std::filesystem::path& file);

// Called after each request written: how many are done, of how many.
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

// Writes the collection as a new collection folder at `folder`, which must not exist or be
// empty: collection.json, a folder per folder with its folder.json, a file per request (two
// of the same name in one folder become "name (2)"), secrets into `secrets`. Flushed to disk
// once at the end. Fails with the file system's or the store's error; a folder that holds
// something fails with "{folder} is not empty".
[[nodiscard]] Status write_imported_collection(const ImportedCollection& collection,
                                               const std::filesystem::path& folder,
                                               CollectionSecrets& secrets,
                                               const ImportProgress& progress = {});

}  // namespace quorvel

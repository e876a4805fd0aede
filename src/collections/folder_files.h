#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace quorvel {

// The version of the collection file form this program writes.
inline constexpr std::int64_t collection_format_version = 1;

// "folder.json": the order of the folder's entries, by their names on disk ("users",
// "get user.request.json"), and its description. Entries not listed follow in name order.
struct FolderFile {
    std::vector<std::string> order;
    std::string description;

    bool operator==(const FolderFile&) const = default;
};

// "collection.json" at the root: the collection's name, the form's version, the root's order.
struct CollectionFile {
    std::string name;
    std::int64_t format_version = collection_format_version;
    std::vector<std::string> order;
    std::string description;

    bool operator==(const CollectionFile&) const = default;
};

// Indented JSON with a final line feed: "order", then "description" when not empty.
[[nodiscard]] std::string write_folder_file(const FolderFile& folder);
// Indented JSON with a final line feed: "name", "format_version", "order", then "description"
// when not empty.
[[nodiscard]] std::string write_collection_file(const CollectionFile& collection);

// Each reads its file with the program's JSON reader: every member is optional, unknown ones
// are skipped (a newer version's additions), a member of the wrong type fails. The error
// message ends in " at line {} column {}".
[[nodiscard]] Result<FolderFile> read_folder_file(std::string_view text);
[[nodiscard]] Result<CollectionFile> read_collection_file(std::string_view text);

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "collections/request_file.h"
#include "common/error.h"

namespace quorvel {

// One entry of a collection as a tree shows it. nodes[0] of a tree is its root folder.
struct CollectionNode {
    enum class Kind : std::uint8_t { Folder, Request, Damaged };
    static constexpr std::uint32_t no_parent = UINT32_MAX;

    Kind kind = Kind::Folder;
    std::uint32_t parent = no_parent;
    std::string name;         // as shown: the decoded file name, or the name the file carries
    std::string path;         // inside the collection, "/" between folders; "" for the root
    std::string method;       // a request's method as written
    std::string description;  // a folder's, from its folder.json
    std::vector<std::uint32_t> children;  // in the folder's order
};

// A file that could not be read as what its name says: left as it is, listed with its place.
struct FileProblem {
    std::string path;  // inside the collection
    TextPosition position;
    std::string message;  // the reader's message, position included
};

struct CollectionTree {
    std::string name;  // collection.json's, else the folder's own name
    std::int64_t format_version = 0;
    std::vector<CollectionNode> nodes;
    std::vector<FileProblem> problems;
};

// Reads the collection at `root` into a tree: folders (not hidden ones, not "environments" at
// the root, not links to folders), "*.request.json" files with their method and name, and every
// file that does not parse as a Damaged node and a problem. Each folder's children follow its
// folder.json (collection.json at the root) order; the rest follow it, folders first, by name.
// Fails only when `root` itself cannot be listed. Runs on the caller's thread (a worker).
[[nodiscard]] Result<CollectionTree> read_collection(const std::filesystem::path& root);

}  // namespace quorvel

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collections/collection_request.h"
#include "collections/collection_secrets.h"
#include "collections/folder_files.h"
#include "common/error.h"

namespace quorvel {

// Where a request called `name` is kept inside the collection's folder `folder_path` (a
// relative path, "" for the root, "/" between folders): "{folder}/{file name}". Set `name_in_file`
// when the file name had to be cut, so that the file carries the whole name.
struct RequestPlace {
    std::string path;
    bool name_in_file = false;
};
[[nodiscard]] RequestPlace request_place(std::string_view folder_path, std::string_view name);

// request_place for a new request that must not replace another: when the file is taken, the
// name becomes "name (2)", "name (3)", ... (letter case ignored, as some systems do). `name`
// is the name the request gets.
struct NewRequestPlace {
    RequestPlace place;
    std::string name;
};
[[nodiscard]] NewRequestPlace free_request_place(const std::filesystem::path& root,
                                                 std::string_view folder_path,
                                                 std::string_view name);

// Moves a request's file inside the collection (a rename or a move to another folder) with its
// secrets. Fails with "{path} already exists" rather than replace another file, or with the file
// system's or the store's error (then the file is where it was).
[[nodiscard]] Status move_request(const std::filesystem::path& root, std::string_view from,
                                  std::string_view to, CollectionSecrets& secrets);

// Deletes a request's file and forgets its secrets.
[[nodiscard]] Status delete_request(const std::filesystem::path& root,
                                    std::string_view request_path, CollectionSecrets& secrets);

// Saves one request to `root / request_path`: its secrets into `secrets` (saved first, so a
// file that expects a secret always has it), then its file, which is left untouched when it
// already holds exactly this text. `name` is written into the file when given. True when the
// file was written. Fails with the store's or the file system's error.
[[nodiscard]] Result<bool> save_request(const std::filesystem::path& root,
                                        std::string_view request_path,
                                        const CollectionRequest& request,
                                        CollectionSecrets& secrets,
                                        std::optional<std::string_view> name = std::nullopt);

// Writes a folder's folder.json (collection.json for the root, path ""), leaving the file
// untouched when it already holds exactly this text. True when written.
[[nodiscard]] Result<bool> save_folder_file(const std::filesystem::path& root,
                                            std::string_view folder_path, const FolderFile& folder);
[[nodiscard]] Result<bool> save_collection_file(const std::filesystem::path& root,
                                                const CollectionFile& collection);

// A request read back with its secrets filled in from the store. `missing` lists the secrets
// the file expects that this user's store does not have (a teammate's clone): they read as
// empty and the editor can ask for them.
struct LoadedRequest {
    CollectionRequest request;
    std::optional<std::string> name;
    std::vector<SecretField> missing;
};

// Reads `root / request_path`. Fails with "{path}: {reader message}" for a damaged file, or
// with the file system's error.
[[nodiscard]] Result<LoadedRequest> load_request(const std::filesystem::path& root,
                                                 std::string_view request_path,
                                                 const CollectionSecrets& secrets);

}  // namespace quorvel

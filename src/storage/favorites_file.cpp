/*
 * Keeps the favorites as one JSON file that is read whole for every call and written whole for
 * every change. Listing only loads it; adding and deleting pass a small change function to
 * change_favorites, which runs it between a load and a write. No list is cached between calls, so
 * the file is the only copy.
 */
#include "storage/favorites_file.h"

#include <mutex>
#include <string>

#include "common/unicode_text.h"
#include "common/utf8.h"
#include "records/record_json.h"
#include "secrets/at_rest_codec.h"
#include "storage/data_folder.h"
#include "storage/posix_file.h"
#include "storage/replaced_file.h"
#include "storage/storage_limits.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Makes each operation of this process one unit: a read, or a read, change and write.
std::mutex& favorites_lock() {
    static std::mutex lock;
    return lock;
}

Result<std::vector<Favorite>> load(const fs::path& file) {
    Result<std::optional<std::string>> text = read_data_file(file, favorites_file_limit);
    if (!text) {
        return std::unexpected(text.error());
    }
    // No file yet counts as an empty list, so the first add needs no special case.
    if (!*text) {
        return std::vector<Favorite>{};
    }
    if (!is_valid_utf8(**text)) {
        return std::unexpected(make_error(file.string() + " is not valid UTF-8"));
    }
    if (is_blank(**text)) {
        return std::vector<Favorite>{};
    }
    Result<std::vector<Favorite>> favorites = read_favorites(**text, at_rest_secret_codec());
    if (!favorites) {
        return std::unexpected(
            make_error(file.string() + " is damaged: " + favorites.error().message));
    }
    return favorites;
}

Status write(const fs::path& file, const std::vector<Favorite>& favorites) {
    Result<std::string> text = write_favorites(favorites, at_rest_secret_codec());
    if (!text) {
        return std::unexpected(text.error());
    }
    return replace_file_durably(file, *text);
}

// Load, change and write under both locks; a load failure leaves the file as it is.
template <class Change>
Status change_favorites(Change change) {
    const fs::path file = favorites_file_path();
    const std::lock_guard lock(favorites_lock());
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return folder;
    }
    const FolderLock folder_lock(file.parent_path());
    // Loaded only once both locks are held, so the change applies to the latest written list and
    // not to one read before waiting.
    Result<std::vector<Favorite>> favorites = load(file);
    if (!favorites) {
        return std::unexpected(favorites.error());
    }
    change(*favorites);
    return write(file, *favorites);
}

}  // namespace

fs::path favorites_file_path() {
    return data_folder_path() / "favorites.json";
}

Result<std::vector<Favorite>> list_favorites() {
    const fs::path file = favorites_file_path();
    // Listing takes just the process lock and creates no folder.
    const std::lock_guard lock(favorites_lock());
    return load(file);
}

Status add_favorite(const Favorite& favorite) {
    return change_favorites([&](std::vector<Favorite>& favorites) {
        // Erasing must come before inserting, or the new favorite would be erased too. Adding B to
        // A, B, C gives B, A, C.
        std::erase_if(favorites, [&](const Favorite& old) { return old.name == favorite.name; });
        favorites.insert(favorites.begin(), favorite);
    });
}

Status delete_favorite(const Favorite& favorite) {
    return change_favorites([&](std::vector<Favorite>& favorites) {
        // Compares whole favorites, so one that shares just the name stays.
        std::erase_if(favorites, [&](const Favorite& old) { return old == favorite; });
    });
}

}  // namespace quorvel

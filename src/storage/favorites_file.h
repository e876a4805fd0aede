#pragma once

#include <filesystem>
#include <vector>

#include "common/error.h"
#include "records/records.h"

namespace quorvel {

// "favorites.json" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path favorites_file_path();

// The favorites in file order (newest addition first). A missing or blank file is empty;
// an unparsable one fails with "{path} is damaged: {reader message}", one that is no regular
// file or holds more than favorites_file_limit with a read_data_file failure naming it.
[[nodiscard]] Result<std::vector<Favorite>> list_favorites();

// Puts the favorite first, replacing every favorite of exactly the same name, and rewrites the
// file durably through "favorites.json.tmp". A damaged file is left untouched and reported.
[[nodiscard]] Status add_favorite(const Favorite& favorite);

// Removes every favorite equal to the given one (none equal is still success) and rewrites
// the file. A damaged file is left untouched and reported.
[[nodiscard]] Status delete_favorite(const Favorite& favorite);

}  // namespace quorvel

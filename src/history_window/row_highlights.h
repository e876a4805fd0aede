#pragma once

// Lighting in a row of the list what the search matched.

#include <string_view>

#include "common/error.h"
#include "platform/platform.h"
#include "records/records.h"

namespace quorvel {

// Sets the highlights of the row's named texts for the key (as normalize_query gives it; an
// empty key lights nothing). The row is one that row markup made for the entry or favorite.
[[nodiscard]] Status highlight_row(const platform::Grid& row, const HistoryEntry& entry,
                                   std::string_view key);
[[nodiscard]] Status highlight_row(const platform::Grid& row, const Favorite& favorite,
                                   std::string_view key);

}  // namespace quorvel

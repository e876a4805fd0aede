#pragma once

// Which entries of the history or favorites page match the search box, by the plain rule:
// each searched text is lower-cased and the key looked for in it. Fine for one entry or a
// short list; the window searches long lists through SearchIndex, which gives the same rows.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

namespace quorvel {

// A refresh builds at most this many rows: each row is markup the platform parses.
inline constexpr std::size_t shown_rows_limit = 500;

// The search key of a query: White_Space trimmed at both ends, then fully lower-cased.
[[nodiscard]] std::string normalize_query(std::string_view query);

// True when the key is empty or occurs in the lower-cased method, URL, decimal status, error,
// any param, header or cookie key or value (disabled rows too) or body. The key must be one
// normalize_query gave.
[[nodiscard]] bool matches_entry(const HistoryEntry& entry, std::string_view key);

// True when the key occurs in the lower-cased name or the saved entry matches.
[[nodiscard]] bool matches_favorite(const Favorite& favorite, std::string_view key);

// The rows of a page for a query.
struct ShownRows {
    std::vector<std::size_t> indices;  // the first shown_rows_limit matches, in list order
    std::size_t matches = 0;           // every match, before the cut

    bool operator==(const ShownRows&) const = default;
};

// The query is normalised once and every entry tested in list order.
[[nodiscard]] ShownRows shown_rows(std::span<const HistoryEntry> history, std::string_view query);
[[nodiscard]] ShownRows shown_rows(std::span<const Favorite> favorites, std::string_view query);

}  // namespace quorvel

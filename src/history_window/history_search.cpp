/*
 * Filters history entries or favorites by a query: both shown_rows overloads pass their matcher to
 * collect_rows, which normalizes the query once and hands the same key to the matcher for each
 * item in list order.
 */
#include "history_window/history_search.h"

#include "common/unicode_text.h"
#include "history_window/searched_texts.h"

namespace quorvel {

namespace {

// Only the text is lowered here; the key must already be lower-case, or its capitals find nothing.
bool lowered_contains(std::string_view text, std::string_view key) {
    return to_lower_full(text).find(key) != std::string::npos;
}

template <class Item, class Matches>
ShownRows collect_rows(std::span<const Item> list, std::string_view query, Matches matches) {
    const std::string key = normalize_query(query);
    ShownRows rows;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!matches(list[i], key)) {
            continue;
        }
        // Counted before the limit is checked, so 620 matching items give matches = 620 but only
        // the first 500 indices.
        ++rows.matches;
        if (rows.indices.size() < shown_rows_limit) {
            rows.indices.push_back(i);
        }
    }
    return rows;
}

}  // namespace

std::string normalize_query(std::string_view query) {
    return to_lower_full(trim_white_space(query));
}

bool matches_entry(const HistoryEntry& entry, std::string_view key) {
    return key.empty() || for_each_searched_text(entry, [key](std::string_view text) {
               return lowered_contains(text, key);
           });
}

bool matches_favorite(const Favorite& favorite, std::string_view key) {
    return lowered_contains(favorite.name, key) || matches_entry(favorite.entry, key);
}

ShownRows shown_rows(std::span<const HistoryEntry> history, std::string_view query) {
    return collect_rows(history, query, matches_entry);
}

ShownRows shown_rows(std::span<const Favorite> favorites, std::string_view query) {
    return collect_rows(favorites, query, matches_favorite);
}

}  // namespace quorvel

#pragma once

// Where a search's key shows in the texts of a row, for the row to highlight it.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "history_window/history_rows.h"
#include "records/records.h"

namespace quorvel {

// [start, start + length) of a text.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;

    bool operator==(const TextSpan&) const = default;
};

// Where the key (as normalize_query gives it) occurs in the text as a search compares them, the
// text lower-cased: byte ranges of the text itself, each covering whole characters, in order and
// apart. None for an empty key.
[[nodiscard]] std::vector<TextSpan> match_highlights(std::string_view text, std::string_view key);

// The same ranges of the text counted in UTF-16 units, as the platform counts characters.
[[nodiscard]] std::vector<TextSpan> utf16_spans(std::string_view text,
                                                std::span<const TextSpan> byte_spans);

// The ranges each text of a history row lights for the key, in UTF-16 units: the searched texts
// the row shows, which are the method, the URL, the status and the error's first line (at the
// end of the detail line); the counts in the detail line are not searched and never lit.
struct HistoryRowHighlights {
    std::vector<TextSpan> method;
    std::vector<TextSpan> url;
    std::vector<TextSpan> detail;
    std::vector<TextSpan> status;

    bool operator==(const HistoryRowHighlights&) const = default;
};
[[nodiscard]] HistoryRowHighlights history_row_highlights(const HistoryEntry& entry,
                                                          std::string_view key);

// The same for a favorite row: its name, method and the URL that opens its secondary line.
struct FavoriteRowHighlights {
    std::vector<TextSpan> method;
    std::vector<TextSpan> name;
    std::vector<TextSpan> secondary;

    bool operator==(const FavoriteRowHighlights&) const = default;
};
[[nodiscard]] FavoriteRowHighlights favorite_row_highlights(const Favorite& favorite,
                                                            const FavoriteRowContent& row,
                                                            std::string_view key);

}  // namespace quorvel

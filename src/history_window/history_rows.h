#pragma once

// The texts of the rows of the history and favorites pages, computed from the entries and not
// yet escaped for markup.

#include <cstdint>
#include <string>
#include <string_view>

#include "records/records.h"

namespace quorvel {

// Stands for an empty URL in both kinds of row.
inline constexpr std::string_view no_url_text = "(no URL)";

// The status column of a history row; the two theme keys are inserted as they are.
struct StatusBadge {
    std::string text;  // the status in decimal, "Error", or an em dash
    std::string_view background;
    std::string_view foreground;

    bool operator==(const StatusBadge&) const = default;
};

// "1 param · 2 headers · JSON body · 340 ms · {first line of the error}", leaving out each
// part that does not apply; "No params, headers or body" when none does.
[[nodiscard]] std::string detail_line(const HistoryEntry& entry);

// By the status class (2xx success, 3xx attention, 4xx caution, any other critical); without
// a status "Error" when there is an error text, else an em dash, both critical.
[[nodiscard]] StatusBadge entry_status_badge(const HistoryEntry& entry);

// The timestamp in the local time zone as "%Y-%m-%d %H:%M:%S"; empty outside the years the C
// library converts and writes, -2147481748 to 2147483647.
[[nodiscard]] std::string local_time_text(std::int64_t timestamp);

// The longest row text and tooltip, in bytes; a longer one is cut where a character begins and
// ends in "\u2026". Far more than the widest row or tooltip shows.
inline constexpr std::size_t longest_row_text = 1000;
inline constexpr std::size_t longest_row_tooltip = 4000;

struct HistoryRowContent {
    std::string tooltip;  // the whole error text when there is one, else the URL
    std::string method;
    std::string url;  // or "(no URL)"
    std::string detail;
    StatusBadge badge;
    std::string local_time;

    bool operator==(const HistoryRowContent&) const = default;
};

struct FavoriteRowContent {
    std::string tooltip;  // the URL, which may be empty
    std::string method;
    std::string name;
    // "{URL or (no URL)} · {detail line}" within longest_row_text bytes, each part cut only as
    // far as the other needs: a long URL leaves the detail in view.
    std::string secondary;
    std::string local_time;

    bool operator==(const FavoriteRowContent&) const = default;
};

[[nodiscard]] HistoryRowContent history_row_content(const HistoryEntry& entry);
[[nodiscard]] FavoriteRowContent favorite_row_content(const Favorite& favorite);

}  // namespace quorvel

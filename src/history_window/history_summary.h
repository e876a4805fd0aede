#pragma once

// The per-page texts of the history window, its summary line and its action button rule.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

enum class HistoryPage : unsigned char { History, Favorites };

struct PageTexts {
    std::string_view noun;  // singular; the plural adds "s"
    std::string_view empty_text;
    std::string_view placeholder;
    std::string_view action_label;
};

inline constexpr PageTexts history_page_texts = {
    "request", "No requests yet. Requests you send are saved here.",
    "Search by method, URL, status, parameter, header, cookie or body", "Clear history"};

inline constexpr PageTexts favorites_page_texts = {
    "favorite", "No favorites yet. Use the Favorite button next to Send to save a request.",
    "Search by name, method, URL, parameter, header, cookie or body", "Delete favorite"};

[[nodiscard]] constexpr const PageTexts& page_texts(HistoryPage page) {
    return page == HistoryPage::History ? history_page_texts : favorites_page_texts;
}

// Clear history needs an entry in the list, shown or not; Delete favorite a shown row.
[[nodiscard]] constexpr bool action_enabled(HistoryPage page, std::size_t total,
                                            std::size_t shown) {
    return page == HistoryPage::History ? total > 0 : shown > 0;
}

// The line under the list: the empty-list text, "No matches among 12 requests.",
// "12 requests. Double-click one to load it." for a blank query or "3 of 12 requests match.
// Double-click one to load it.", with " Showing the newest 500." once the matches pass the cut.
[[nodiscard]] std::string summary_text(std::size_t total, std::size_t matches,
                                       std::string_view query, std::string_view empty_text,
                                       std::string_view noun);

// The summary of the History page while the log is being read.
inline constexpr std::string_view reading_history_summary = "Reading history…";

// The summary of the Favorites page while the favorites file cannot be read.
[[nodiscard]] std::string favorites_error_summary(std::string_view error);

}  // namespace quorvel

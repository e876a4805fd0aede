/*
 * Builds the sentences shown under the list, choosing by the total first, then the matches, then
 * whether the query is blank.
 */
#include "history_window/history_summary.h"

#include <fmt/format.h>

#include "common/unicode_text.h"
#include "history_window/history_search.h"

namespace quorvel {

std::string summary_text(std::size_t total, std::size_t matches, std::string_view query,
                         std::string_view empty_text, std::string_view noun) {
    const std::string nouns = total == 1 ? std::string(noun) : fmt::format("{}s", noun);
    // Tested before the matches, since an empty list has none either and would otherwise read "No
    // matches among 0 requests."
    if (total == 0) {
        return std::string(empty_text);
    }
    if (matches == 0) {
        return fmt::format("No matches among {} {}.", total, nouns);
    }
    std::string text =
        is_blank(query)
            ? fmt::format("{} {}. Double-click one to load it.", total, nouns)
            : fmt::format("{} of {} {} match. Double-click one to load it.", matches, total, nouns);
    // At exactly 500 matches every one is listed, so the suffix starts at 501.
    if (matches > shown_rows_limit) {
        text = fmt::format("{} Showing the newest {}.", text, shown_rows_limit);
    }
    return text;
}

std::string favorites_error_summary(std::string_view error) {
    return fmt::format("Could not read favorites: {}", error);
}

}  // namespace quorvel

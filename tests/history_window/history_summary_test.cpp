/*
 * Pins the wording of the summary line and of the texts that differ between the two pages. A table
 * of counts and queries goes through summary_text, with the noun and the empty-page sentence taken
 * from the page under test, and whole sentences are compared. A second test checks the search
 * placeholder, the button label and when the button is enabled. No window is opened; these are
 * plain function calls.
 */
#include "history_window/history_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(SummaryText, CoversEveryBranch) {
    const PageTexts& history = history_page_texts;
    const PageTexts& favorites = favorites_page_texts;
    // A total of 0 gives the empty-page sentence whatever the query. A query of blanks alone,
    // U+3000 included, counts as no query, so 12 of 12 reads "12 requests.", while "rep" with 1 of
    // 1 keeps the "of" form. The note about the newest 500 is absent at 500 matches and present at
    // 501.
    const struct {
        const PageTexts& page;
        std::size_t total, matches;
        std::string_view query;
        std::string_view text;
    } cases[] = {
        {history, 0, 0, "", "No requests yet. Requests you send are saved here."},
        {history, 0, 0, "get", "No requests yet. Requests you send are saved here."},
        {favorites, 0, 0, "",
         "No favorites yet. Use the Favorite button next to Send to save a request."},
        {history, 12, 0, "zzz", "No matches among 12 requests."},
        {history, 1, 0, "zzz", "No matches among 1 request."},
        {history, 1, 1, "", "1 request. Double-click one to load it."},
        {history, 12, 12, " \t\u3000", "12 requests. Double-click one to load it."},
        {favorites, 1, 1, "rep", "1 of 1 favorite match. Double-click one to load it."},
        {history, 12, 3, "x", "3 of 12 requests match. Double-click one to load it."},
        {history, 500, 500, "", "500 requests. Double-click one to load it."},
        {history, 501, 501, "",
         "501 requests. Double-click one to load it. Showing the newest 500."},
        {history, 612, 612, "",
         "612 requests. Double-click one to load it. Showing the newest 500."},
        {history, 600, 520, "q",
         "520 of 600 requests match. Double-click one to load it. Showing the newest 500."},
        {favorites, 900, 700, "a",
         "700 of 900 favorites match. Double-click one to load it. Showing the newest 500."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(summary_text(c.total, c.matches, c.query, c.page.empty_text, c.page.noun),
                  c.text);
    }
    EXPECT_EQ(favorites_error_summary("favorites.json is damaged: expected value at line 1"),
              "Could not read favorites: favorites.json is damaged: expected value at line 1");
}

TEST(PageTexts, NameEachPageAndItsAction) {
    EXPECT_EQ(page_texts(HistoryPage::History).placeholder,
              "Search by method, URL, status, parameter, header, cookie or body");
    EXPECT_EQ(page_texts(HistoryPage::History).action_label, "Clear history");
    EXPECT_EQ(page_texts(HistoryPage::Favorites).placeholder,
              "Search by name, method, URL, parameter, header, cookie or body");
    EXPECT_EQ(page_texts(HistoryPage::Favorites).action_label, "Delete favorite");
    // Clear history needs entries, shown or not; Delete favorite needs a shown row.
    EXPECT_TRUE(action_enabled(HistoryPage::History, 12, 0));
    EXPECT_FALSE(action_enabled(HistoryPage::History, 0, 0));
    // The same counts, 12 entries with 0 shown, enable the button on the history page above, so
    // here the page alone decides.
    EXPECT_FALSE(action_enabled(HistoryPage::Favorites, 12, 0));
    EXPECT_TRUE(action_enabled(HistoryPage::Favorites, 12, 1));
}

}  // namespace
}  // namespace quorvel

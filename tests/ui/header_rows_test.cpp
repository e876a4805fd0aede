/*
 * Checks the header names offered while a key is typed, first as a plain function from text to
 * names, then through the key box of a real header row. The remaining tests fill rows from records
 * and read them back, which shows that loaded text triggers no suggestions and how blank rows are
 * treated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "ui/header_suggestions.h"
#include "ui/key_value_rows.h"

namespace quorvel::testing {
namespace {

// Matching ignores case and outer blanks, and blank text offers nothing. A name equal to the typed
// text is left out: "host" gives X-Forwarded-Host but not Host. For "co", eight names start with
// it and four more contain it, as Accept-Encoding does, which fills the limit of twelve.
TEST(HeaderSuggestions, PrefixMatchesFirstThenOtherMatchesAtMostTwelve) {
    struct Case {
        std::string typed;
        std::vector<std::string_view> names;
    };
    for (const Case& c : {
             Case{"content",
                  {"Content-Type", "Content-Length", "Content-Encoding", "Content-Language",
                   "Content-Disposition", "Content-MD5"}},
             Case{"accept", {"Accept-Encoding", "Accept-Language", "Accept-Charset"}},
             Case{"co",
                  {"Content-Type", "Cookie", "Connection", "Content-Length", "Content-Encoding",
                   "Content-Language", "Content-Disposition", "Content-MD5", "Cache-Control",
                   "Accept-Encoding", "X-Correlation-ID", "Access-Control-Request-Method"}},
             Case{"host", {"X-Forwarded-Host"}},
             Case{" TYPE ", {"Content-Type"}},
             Case{"   ", {}},
             Case{"", {}},
             Case{"zzz", {}},
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(suggest_header_names(c.typed), c.names);
    }
    const auto te = suggest_header_names("te");
    EXPECT_EQ(std::ranges::count(te, std::string_view("TE")), 0);
    EXPECT_FALSE(te.empty());
    for (const std::string_view name : te) {
        std::string lowered(name);
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // unsigned parameter.
        std::ranges::transform(lowered, lowered.begin(), [](unsigned char ch) {
            return static_cast<char>(std::tolower(ch));
        });
        EXPECT_NE(lowered.find("te"), std::string::npos) << name;
    }
}

class HeaderRows : public MainWindowTest {
  protected:
    // Suits header rows only: their Key is an AutoSuggestBox, while a parameter row has a TextBox
    // under the same name.
    platform::AutoSuggestBox header_key(std::uint32_t row) {
        const auto child = tab()->headers_list.Children().GetAt(row);
        EXPECT_TRUE(child);
        return child->FindNameAs<platform::AutoSuggestBox>("Key").value_or(
            platform::AutoSuggestBox{});
    }

    void show_headers_page() {
        const auto pages =
            tab()->tab_item.Content()->FindNameAs<platform::SelectorBar>("RequestTabs");
        ASSERT_TRUE(pages);
        ASSERT_TRUE(pt::click(*pages->Items().GetAt(1)));
        pt::process_events();
    }
};

TEST_F(HeaderRows, SuggestionsFollowTypingOnlyAndAChosenOneFillsTheKey) {
    show_headers_page();
    const auto key = header_key(0);
    ASSERT_TRUE(pt::type_text(key, "content"));
    EXPECT_EQ(key.IsSuggestionListOpen(), true);
    EXPECT_EQ(key.ItemsSource(),
              (std::vector<std::string>{"Content-Type", "Content-Length", "Content-Encoding",
                                        "Content-Language", "Content-Disposition", "Content-MD5"}));
    // The index counts from zero, so 1 picks Content-Length. Suggestions computed anew for that
    // text would leave out the exact name, and the six entries would not remain.
    ASSERT_TRUE(pt::choose_suggestion(key, 1));
    EXPECT_EQ(key.Text(), "Content-Length");
    // Choosing did not compute suggestions for the chosen text.
    EXPECT_EQ(key.ItemsSource().value_or(std::vector<std::string>{}).size(), 6u);

    // Text set by loading rows is not typed: no suggestions.
    const std::vector<KeyValue> loaded = {{"Acc", "x", true}, {"Co", "y", false}};
    // Both keys would have matches if typed, "Co" as many as twelve, so the empty lists below show
    // that loading bypasses the suggestions.
    ASSERT_TRUE(fill_rows(tab()->tab_id, tab()->headers_list, headers_row, loaded));
    pt::process_events();
    for (std::uint32_t row = 0; row < loaded.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(header_key(row).Text(), loaded[row].key);
        EXPECT_EQ(header_key(row).ItemsSource(), std::vector<std::string>{});
    }
    // The unchecked second row is read back too, with its flag still false.
    EXPECT_EQ(read_key_value_rows(tab()->headers_list), loaded);
}

TEST_F(HeaderRows, FillingWithNoRecordsLeavesOneEmptyCheckedRow) {
    // Starts from two rows, so the empty fill has to remove old rows and not just add a blank one.
    ASSERT_TRUE(fill_rows(tab()->tab_id, tab()->params_list, params_row,
                          std::vector<KeyValue>{{"a", "1", true}, {"b", "2", true}}));
    ASSERT_EQ(tab()->params_list.Children().Size(), 2u);
    ASSERT_TRUE(fill_rows(tab()->tab_id, tab()->params_list, params_row, {}));
    const auto rows = tab()->params_list.Children();
    ASSERT_EQ(rows.Size(), 1u);
    const auto row = rows.GetAt(0);
    EXPECT_EQ(row->FindNameAs<platform::CheckBox>("Enabled")->IsChecked(), true);
    EXPECT_EQ(row->FindNameAs<platform::TextBox>("Key")->Text(), "");
    // The blank row is there for the user to type in; reading skips it, so it does not become a
    // record.
    EXPECT_EQ(read_key_value_rows(tab()->params_list), std::vector<KeyValue>{});

    // A value of one space with an empty key is still a row.
    ASSERT_TRUE(pt::type_text(*row->FindNameAs<platform::TextBox>("Value"), " "));
    EXPECT_EQ(read_key_value_rows(tab()->params_list), (std::vector<KeyValue>{{"", " ", true}}));
}

}  // namespace
}  // namespace quorvel::testing

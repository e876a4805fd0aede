/*
 * Loads the markup built for the history window and its rows and inspects the element trees that
 * come out. The first test checks the window's named elements, the next two feed awkward texts
 * through both row builders and read them back from the loaded rows. The last test puts rows into
 * a real window and sends it clicks and keys, to show that the list, search box and page selector
 * report them. The fixture sets up the test application before any of this runs.
 */
#include "history_window/history_window_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup_test_support.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "row_texts.h"
#include "screen_parts/markup_loader.h"

namespace quorvel {
namespace {

namespace pt = platform::testing;
using platform::ElementKind;
using testing::collect_texts;
using testing::hostile_text;

// Fields are filled by position. The two brush names stay real because they name resources and are
// not text a user could have typed; the other six fields carry the hostile text.
const HistoryRowTexts hostile_history_row = {hostile_text,
                                             hostile_text,
                                             hostile_text,
                                             hostile_text,
                                             "SystemFillColorCautionBackgroundBrush",
                                             hostile_text,
                                             "SystemFillColorCautionBrush",
                                             hostile_text};
const FavoriteRowTexts hostile_favorite_row = {hostile_text, hostile_text, hostile_text,
                                               hostile_text, hostile_text};

class HistoryWindowMarkup : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { pt::ensure_test_application(); }
};

TEST_F(HistoryWindowMarkup, WindowLoadsWithEveryNamedElement) {
    EXPECT_EQ(history_window_template.front(), '\n');
    const auto root = load_markup<platform::Grid>(history_window_markup());
    // ASSERT stops the test here on a failed load, since root is dereferenced below.
    ASSERT_TRUE(root) << root.error().message;
    testing::expect_named_elements(*root, {{"Pages", ElementKind::SelectorBar},
                                           {"SearchBox", ElementKind::TextBox},
                                           {"ActionButton", ElementKind::Button},
                                           {"ActionLabel", ElementKind::TextBlock},
                                           {"HistoryList", ElementKind::ListView},
                                           {"Summary", ElementKind::TextBlock}});
    EXPECT_EQ(root->FindNameAs<platform::TextBlock>("ActionLabel")->Text(), "Clear history");
}

TEST_F(HistoryWindowMarkup, RowsShowHostileTextsUnchanged) {
    // Each case owns its markup, because the row builders run while the table is being filled. The
    // expected texts leave out the tooltip, which is checked separately: five for a history row,
    // four for a favorite row.
    struct Case {
        std::string name;
        std::string markup;
        std::vector<std::string> texts;
    };
    const std::string hostile(hostile_text);
    const Case cases[] = {
        {"history row",
         history_row_markup(hostile_history_row),
         {hostile, hostile, hostile, hostile, hostile}},
        {"favorite row",
         favorite_row_markup(hostile_favorite_row),
         {hostile, hostile, hostile, hostile}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = load_markup<platform::UIElement>(c.markup);
        ASSERT_TRUE(row) << row.error().message;
        EXPECT_EQ(row->Kind(), ElementKind::Grid);
        EXPECT_EQ(row->ToolTip(), hostile);
        std::vector<std::string> texts;
        collect_texts(*row, texts);
        EXPECT_EQ(texts, c.texts);
    }
}

// Whatever a stored entry holds, its row loads and shows the text as the user typed it, with
// the characters XML cannot carry shown as U+FFFD.
TEST_F(HistoryWindowMarkup, RowsOfHostileStoredEntriesLoad) {
    // Views suffice here because the table holds only string literals. The NUL case needs the sv
    // suffix: it keeps the length of 3, where a plain literal would end at the NUL and leave just
    // "a".
    struct Case {
        std::string_view name;
        std::string_view stored;
        std::string_view shown;
    };
    using namespace std::string_view_literals;
    // Some literals are split before "b" because a hex escape takes in every hex digit that
    // follows it, and b is one. A character or byte that XML cannot carry becomes one U+FFFD, as
    // the lone \xE9 after "caf" does, while tabs, line breaks, braces and entity look-alikes come
    // back unchanged.
    const Case cases[] = {
        {"control character in a URL",
         "https://a/\x01"
         "b",
         "https://a/\xEF\xBF\xBD"
         "b"},
        {"U+FFFF in a URL", "https://a/\xEF\xBF\xBF", "https://a/\xEF\xBF\xBD"},
        {"NUL", "a\0b"sv,
         "a\xEF\xBF\xBD"
         "b"},
        {"invalid UTF-8", "caf\xE9", "caf\xEF\xBF\xBD"},
        {"error with a line break", "connection refused\r\nmore", "connection refused\r\nmore"},
        {"tab and line feed", "a\tb\nc", "a\tb\nc"},
        {"favorite named {}", "{}", "{}"},
        {"name starting with {}", "{}x", "{}x"},
        {"markup extension look-alike", "{ThemeResource X}", "{ThemeResource X}"},
        {"entities as text", "&amp;&#10;&lt;", "&amp;&#10;&lt;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown(c.shown);
        auto history = hostile_history_row;
        // Replaces the six text fields and leaves the two brush names from the copied row as they
        // are.
        history.tooltip = history.method = history.url = history.detail = history.badge_text =
            history.local_time = c.stored;
        const FavoriteRowTexts favorite = {c.stored, c.stored, c.stored, c.stored, c.stored};
        const std::string rows[] = {history_row_markup(history), favorite_row_markup(favorite)};
        for (const std::string& markup : rows) {
            const auto row = load_markup<platform::UIElement>(markup);
            ASSERT_TRUE(row) << row.error().message;
            EXPECT_EQ(row->ToolTip(), shown);
            std::vector<std::string> texts;
            collect_texts(*row, texts);
            // The expected list takes its length from the row itself, so one check serves both row
            // kinds. A row without texts would pass it too, which is why the next line asks for at
            // least four.
            EXPECT_EQ(texts, std::vector<std::string>(texts.size(), shown));
            EXPECT_GE(texts.size(), 4u);
        }
    }
}

TEST_F(HistoryWindowMarkup, ListRowsAndSearchBoxAnswerUserInput) {
    auto root = load_markup<platform::Grid>(history_window_markup());
    ASSERT_TRUE(root) << root.error().message;
    const auto list = root->FindNameAs<platform::ListView>("HistoryList");
    const auto search = root->FindNameAs<platform::TextBox>("SearchBox");
    const auto pages = root->FindNameAs<platform::SelectorBar>("Pages");
    ASSERT_TRUE(list && search && pages);
    // Three rows give the double-click below a target, index 2, that differs from the first row.
    for (const auto* method : {"GET", "POST", "DELETE"}) {
        auto texts = hostile_history_row;
        texts.method = method;
        auto row = load_markup<platform::UIElement>(history_row_markup(texts));
        ASSERT_TRUE(row) << row.error().message;
        ASSERT_TRUE(list->Items().Append(*row));
    }
    auto window = platform::Window::Create();
    ASSERT_TRUE(window.Content(*root));
    ASSERT_TRUE(window.AppWindow().Resize({960, 680}));
    ASSERT_TRUE(window.Activate());
    pt::process_events();

    std::vector<int> double_tapped;
    std::vector<platform::VirtualKey> list_keys;
    ASSERT_TRUE(list->DoubleTapped([&](const platform::ListView& sender) {
        // -2 stands for a failed read of the index, so it cannot be mistaken for -1, which means
        // no selection.
        double_tapped.push_back(sender.SelectedIndex().value_or(-2));
    }));
    ASSERT_TRUE(list->KeyDown([&](const platform::ListView&, platform::KeyRoutedEventArgs& args) {
        list_keys.push_back(args.key);
        args.handled = true;
    }));
    ASSERT_TRUE(pt::double_click_row(*list, 2));
    // One entry with the value 2 shows that the handler ran once and that the row was already
    // selected when it ran.
    EXPECT_EQ(double_tapped, std::vector<int>{2});
    ASSERT_TRUE(pt::press_key(*list, "Delete"));
    // back() on an empty vector is undefined, so the test must stop here if no key arrived.
    ASSERT_FALSE(list_keys.empty());
    // Keys are pressed by name but arrive as virtual-key codes; Delete is 46.
    EXPECT_EQ(static_cast<int>(list_keys.back()), 46);

    int enters = 0;
    ASSERT_TRUE(search->KeyDown([&](const platform::TextBox&, platform::KeyRoutedEventArgs& args) {
        // Only Enter is counted and marked handled. The letters are left to the box, which
        // therefore holds "get" afterwards, and the count stays at 1 after four key presses.
        if (args.key == platform::VirtualKey::Enter) {
            args.handled = true;
            ++enters;
        }
    }));
    ASSERT_TRUE(pt::type_text(*search, "get"));
    ASSERT_TRUE(pt::press_key(*search, "Return"));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(search->Text(), "get");

    std::vector<std::string> chosen;
    ASSERT_TRUE(pages->SelectionChanged([&](const platform::SelectorBar& sender) {
        const auto item = sender.SelectedItem();
        // The read can fail or find nothing selected, so both layers are checked before the item
        // is used.
        if (item && *item)
            chosen.push_back((*item)->Text().value_or("?"));
    }));
    // Items are counted from 0, so index 1 is the second page.
    ASSERT_TRUE(pt::click(pages->Items().GetAt(1).value()));
    EXPECT_EQ(chosen, std::vector<std::string>{"Favorites"});

    // The handlers refer to locals of this test, so the window is closed and its pending events
    // are run while those still exist.
    ASSERT_TRUE(window.Close());
    pt::process_events();
}

}  // namespace
}  // namespace quorvel

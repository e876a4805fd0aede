// The main window as the history window's host: its History button opens the window, a loaded
// entry lands in its current tab, a favorite saved from a tab shows at once, and closing the
// main window closes the history window.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "history_window/history_read.h"
#include "history_window/history_window.h"
#include "history_window/history_window_state.h"
#include "main_window_fixture.h"
#include "row_texts.h"
#include "storage/favorites_file.h"
#include "storage/history_log.h"

namespace quorvel::testing {
namespace {

HistoryEntry sent(std::string method, std::string url) {
    HistoryEntry entry;
    entry.timestamp = 1'700'000'000;
    entry.method = std::move(method);
    entry.url = std::move(url);
    entry.body_type = "None";
    entry.status = 200;
    entry.elapsed_ms = 12;
    return entry;
}

class MainWindowHistory : public MainWindowTest {
  protected:
    void TearDown() override {
        MainWindowTest::TearDown();
        // Closing the main window closes the history window with it.
        EXPECT_EQ(history_window_if_any(), nullptr);
        if (HistoryWindow* left = history_window_if_any()) {
            static_cast<void>(left->window.Close());
            pt::process_events();
        }
    }

    static platform::Button tab_button(std::string_view name) {
        return tab()->tab_item.Content()->FindNameAs<platform::Button>(name).value();
    }

    // A click on the current tab's History button.
    // Waits until the log has been read and its rows are shown.
    static void open_history() {
        ASSERT_TRUE(pt::click(tab_button("HistoryButton")));
        ASSERT_NE(history_window_if_any(), nullptr);
        ASSERT_TRUE(wait_for_history_reads(0, std::chrono::seconds(30)));
        pt::process_events();
    }

    static HistoryWindow& state() { return *history_window_if_any(); }

    // The names of the Favorites page's rows (its first page is History).
    static std::vector<std::string> favorite_names() {
        const auto pages =
            state().window.Content()->FindNameAs<platform::SelectorBar>("Pages").value();
        EXPECT_TRUE(pt::click(pages.Items().GetAt(1).value()));
        std::vector<std::string> names;
        const auto items = state().list.Items();
        for (std::uint32_t i = 0; i < items.Size().value_or(0); ++i) {
            const auto row = row_texts(items.GetAt(i).value());
            names.push_back(row.size() > 1 ? row[1] : "?");
        }
        return names;
    }
};

TEST_F(MainWindowHistory, EnterLoadsTheNewestMatchIntoTheCurrentTab) {
    HistoryEntry wanted = sent("PATCH", "https://api.test/users/2");
    wanted.headers = {{"X-Trace", "on", false}};
    for (const HistoryEntry& entry : {sent("GET", "https://api.test/users/1"), wanted,
                                      sent("GET", "https://api.test/orders")}) {
        ASSERT_TRUE(append_history_entry(entry));
    }
    open_history();
    const platform::Window history_window = state().window;
    ASSERT_TRUE(pt::type_text(state().search_box, "x-trace"));
    ASSERT_TRUE(pt::press_key(state().search_box, "Return"));
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);
    EXPECT_FALSE(history_window.IsAlive());
    EXPECT_EQ(tab()->url_box.Text(), "https://api.test/users/2");
    EXPECT_EQ(tab()->method_box.Text(), "PATCH");
    EXPECT_EQ(tabs_in_order().size(), 1u);
}

TEST_F(MainWindowHistory, AFavoriteSavedFromATabIsListedAtTheTopAtOnce) {
    ASSERT_TRUE(add_favorite({"Older", sent("GET", "https://api.test/older")}));
    open_history();
    EXPECT_EQ(favorite_names(), std::vector<std::string>{"Older"});
    ASSERT_TRUE(pt::type_text(tab()->url_box, "https://api.test/new"));
    ASSERT_TRUE(pt::click(tab_button("FavoriteButton")));
    const auto prompt = pt::open_dialog(window());
    ASSERT_TRUE(prompt && *prompt);
    const auto input = (*prompt)->FindNameAs<platform::TextBox>("Input").value();
    ASSERT_TRUE(pt::type_text(input, "Newest"));
    ASSERT_TRUE(pt::press_key(input, "Return"));
    pt::process_events();
    EXPECT_EQ(favorite_names(), (std::vector<std::string>{"Newest", "Older"}));
    EXPECT_EQ(state().summary.Text(), "2 favorites. Double-click one to load it.");
    EXPECT_EQ(state().list.SelectedIndex(), 0);
}

TEST_F(MainWindowHistory, ClosingTheMainWindowClosesTheHistoryWindow) {
    open_history();
    const platform::Window history_window = state().window;
    ASSERT_TRUE(window().Close());
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);
    EXPECT_FALSE(history_window.IsAlive());
}

// Loading a request brings the main window back to the front, also from the taskbar: the user
// sees the tab the request went into.
TEST_F(MainWindowHistory, LoadingARequestActivatesTheMinimizedMainWindow) {
    ASSERT_TRUE(append_history_entry(sent("GET", "https://api.test/users")));
    open_history();
    auto placement = window().GetPlacement();
    ASSERT_TRUE(placement);
    placement->show_state = platform::ShowState::Minimized;
    ASSERT_TRUE(window().SetPlacement(*placement));
    pt::process_events();
    ASSERT_EQ(window().GetPlacement()->show_state, platform::ShowState::Minimized);
    ASSERT_TRUE(pt::press_key(state().search_box, "Return"));
    pt::process_events();
    EXPECT_EQ(tab()->url_box.Text(), "https://api.test/users");
    EXPECT_NE(window().GetPlacement()->show_state, platform::ShowState::Minimized);
    const auto focused = pt::focused_element();
    ASSERT_TRUE(focused && *focused);
    EXPECT_EQ((*focused)->XamlRoot()->Window().value(), window());
}

}  // namespace
}  // namespace quorvel::testing

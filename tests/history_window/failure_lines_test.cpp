// The lines the program writes to the standard error stream when a step of a user's action fails
// where no window can show it, each provoked once: the markup a step builds from fails to load,
// as a broken text would, and the failure travels the real paths up to its line.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "error_output.h"
#include "history_window/history_window_state.h"
#include "main_window_fixture.h"
#include "storage/favorites_file.h"
#include "storage/history_log.h"

namespace quorvel::testing {
namespace {

const Error markup_fault{markup_parse_error_code, "unreadable markup (a test fault)"};

HistoryEntry sent(std::string url) {
    HistoryEntry entry;
    entry.timestamp = 1'700'000'000;
    entry.method = "GET";
    entry.url = std::move(url);
    entry.body_type = "None";
    entry.status = 200;
    return entry;
}

platform::Button tab_button(std::string_view name) {
    return current_tab()->tab_item.Content()->FindNameAs<platform::Button>(name).value();
}

HistoryWindow& history() {
    return *history_window_if_any();
}

struct FailureCase {
    std::string name;
    std::string marker;             // in the markup whose load fails
    std::function<void()> prepare;  // before the fault, may be empty
    std::function<void()> act;
    std::function<std::string()> prefix;  // the line before the error's text
    bool tab_line = false;  // "tab {id}: {message}" in place of "{prefix}{display text}"
};

class FailureLines : public MainWindowTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    void TearDown() override {
        pt::fail_markup_loads("", {});
        MainWindowTest::TearDown();
    }
};

TEST_P(FailureLines, EachFailureWritesItsOneLine) {
    const FailureCase& c = GetParam();
    if (c.prepare) {
        c.prepare();
    }
    pt::process_events();
    const std::string prefix = c.prefix();
    pt::fail_markup_loads(c.marker, markup_fault);
    const std::string written = program_errors([&] {
        c.act();
        pt::process_events();
    });
    pt::fail_markup_loads("", {});
    EXPECT_EQ(written, c.tab_line ? prefix + markup_fault.message + "\n"
                                  : prefix + display_text(markup_fault) + "\n");
}

constexpr std::string_view request_page = "x:Name=\"UrlBox\"";

std::string tab_id_text() {
    return std::to_string(current_tab()->tab_id);
}

void open_history_with_one_entry() {
    HistoryEntry entry = sent("https://api.test/items");
    entry.params = {{"page", "2", false}};
    ASSERT_TRUE(append_history_entry(entry));
    ASSERT_TRUE(add_favorite(Favorite{"Unloadable favorite", sent("https://api.test/")}));
    ASSERT_TRUE(pt::click(tab_button("HistoryButton")));
    ASSERT_NE(history_window_if_any(), nullptr);
}

void click_tab_menu_item(std::uint32_t index) {
    ASSERT_TRUE(pt::right_click_tab(main_window().tab_view, 0));
    const auto menu = tabs_in_order().front()->tab_item.ContextFlyout();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(pt::click(*menu->Items().GetAt(index)));
}

INSTANTIATE_TEST_SUITE_P(
    , FailureLines,
    ::testing::Values(
        FailureCase{"OpenTab",
                    std::string(request_page),
                    {},
                    [] { ASSERT_TRUE(pt::click_add_tab_button(main_window().tab_view)); },
                    [] { return std::string("failed to open tab: "); }},
        // The last tab closed, the fresh tab that takes its place cannot be built.
        FailureCase{"CloseTab",
                    std::string(request_page),
                    {},
                    [] { ASSERT_TRUE(pt::click_tab_close_button(main_window().tab_view, 0)); },
                    [] { return std::string("failed to close tab: "); }},
        FailureCase{"DuplicateTab",
                    std::string(request_page),
                    {},
                    [] { click_tab_menu_item(1); },
                    [] { return "failed to duplicate tab " + tab_id_text() + ": "; }},
        FailureCase{"OpenHistory",
                    "x:Name=\"SearchBox\"",
                    {},
                    [] { ASSERT_TRUE(pt::click(tab_button("HistoryButton"))); },
                    [] { return std::string("failed to open history: "); }},
        // The entry's parameter row cannot be built in the tab.
        FailureCase{"LoadRequest", "<TextBox x:Name=\"Key\"", open_history_with_one_entry,
                    [] { ASSERT_TRUE(pt::press_key(history().search_box, "Return")); },
                    [] { return std::string("failed to load request: "); }},
        // The favorite's row is built when its page is first shown.
        FailureCase{"HistoryWindow", "Unloadable favorite", open_history_with_one_entry,
                    [] {
                        ASSERT_TRUE(pt::click(history()
                                                  .window.Content()
                                                  ->FindNameAs<platform::SelectorBar>("Pages")
                                                  ->Items()
                                                  .GetAt(1)
                                                  .value()));
                    },
                    [] { return std::string("history window: "); }},
        FailureCase{"FavoritePrompt",
                    "x:Name=\"Input\"",
                    {},
                    [] { ASSERT_TRUE(pt::click(tab_button("FavoriteButton"))); },
                    [] { return "tab " + tab_id_text() + ": "; },
                    true}),
    [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace quorvel::testing

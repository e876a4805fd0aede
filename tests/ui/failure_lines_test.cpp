// The lines the program writes to the standard error stream when a step of a user's action fails
// where no window can show it, each provoked once: the markup a step builds from fails to load,
// as a broken text would, or an element it uses answers as a closed one does, and the failure
// travels the real paths up to its line.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "error_output.h"
#include "history_window/history_read.h"
#include "history_window/history_window_state.h"
#include "main_window_fixture.h"
#include "request_pages.h"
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

// How the line writes the error: "{prefix}{display text}" or "{prefix}{message}".
enum class Written : std::uint8_t { DisplayText, Message };

struct FailureCase {
    std::string name;
    std::function<void()> prepare;  // before the fault, may be empty
    std::function<Error()> fault;   // sets it up; the error the failing step gives
    std::function<void()> act;
    std::function<std::string()> prefix;  // the line before the error's text
    Written written = Written::DisplayText;
};

// Test listings and failures name a case by its name, not by its bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class FailureLines : public MainWindowTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    void TearDown() override {
        pt::fail_markup_loads("", {});
        for (const platform::DependencyObject& element : refusing()) {
            static_cast<void>(pt::refuse_calls(element, false));
        }
        refusing().clear();
        MainWindowTest::TearDown();
    }

  public:
    static std::vector<platform::DependencyObject>& refusing() {
        static std::vector<platform::DependencyObject> elements;
        return elements;
    }
};

TEST_P(FailureLines, EachFailureWritesItsOneLine) {
    const FailureCase& c = GetParam();
    if (c.prepare) {
        c.prepare();
    }
    pt::process_events();
    const std::string prefix = c.prefix();
    const Error error = c.fault();
    const std::string written = program_errors([&] {
        c.act();
        pt::process_events();
    });
    EXPECT_EQ(
        written,
        prefix + (c.written == Written::Message ? error.message : display_text(error)) + "\n");
}

// Every markup text with the marker fails to load.
std::function<Error()> markup_fails(const std::string& marker) {
    return [marker] {
        pt::fail_markup_loads(marker, markup_fault);
        return markup_fault;
    };
}

// The element answers every call as a closed one; the error is what it answers.
Error refuse_calls(const platform::UIElement& element) {
    EXPECT_TRUE(pt::refuse_calls(element, true));
    FailureLines::refusing().push_back(element);
    const auto answer = element.Visibility();
    EXPECT_FALSE(answer);
    return answer ? Error{} : answer.error();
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
    ASSERT_TRUE(wait_for_history_reads(0, std::chrono::seconds(30)));
    pt::process_events();
}

platform::Window window_of_tabs() {
    return main_window().window;
}

platform::UIElement header_key() {
    return row_key(current_tab()->headers_list, 0);
}

void click_tab_menu_item(std::uint32_t index) {
    ASSERT_TRUE(pt::right_click_tab(main_window().tab_view, 0));
    const auto menu = tabs_in_order().front()->tab_item.ContextFlyout();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(pt::click(*menu->Items().GetAt(index)));
}

void choose_favorites_page() {
    const auto pages =
        history().window.Content()->FindNameAs<platform::SelectorBar>("Pages").value();
    ASSERT_TRUE(pt::click(pages.Items().GetAt(1).value()));
}

std::function<std::string()> line_start(const std::string& text) {
    return [text] { return text; };
}

INSTANTIATE_TEST_SUITE_P(
    , FailureLines,
    ::testing::Values(
        FailureCase{"OpenTab",
                    {},
                    markup_fails(std::string(request_page)),
                    [] { ASSERT_TRUE(pt::click_add_tab_button(main_window().tab_view)); },
                    line_start("failed to open tab: ")},
        // The last tab closed, the fresh tab that takes its place cannot be built.
        FailureCase{"CloseTab",
                    {},
                    markup_fails(std::string(request_page)),
                    [] { ASSERT_TRUE(pt::click_tab_close_button(main_window().tab_view, 0)); },
                    line_start("failed to close tab: ")},
        FailureCase{"DuplicateTab",
                    {},
                    markup_fails(std::string(request_page)),
                    [] { click_tab_menu_item(1); },
                    [] { return "failed to duplicate tab " + tab_id_text() + ": "; }},
        FailureCase{"OpenHistory",
                    {},
                    markup_fails("x:Name=\"SearchBox\""),
                    [] { ASSERT_TRUE(pt::click(tab_button("HistoryButton"))); },
                    line_start("failed to open history: ")},
        // The entry's parameter row cannot be built in the tab.
        FailureCase{"LoadRequest", open_history_with_one_entry,
                    markup_fails("<TextBox x:Name=\"Key\""),
                    [] { ASSERT_TRUE(pt::press_key(history().search_box, "Return")); },
                    line_start("failed to load request: ")},
        // The favorite's row is built when its page is first shown.
        FailureCase{"HistoryWindow", open_history_with_one_entry,
                    markup_fails("Unloadable favorite"), choose_favorites_page,
                    line_start("history window: ")},
        // A header name typed into a box that no longer answers.
        FailureCase{"HeaderSuggestions",
                    [] {
                        ASSERT_TRUE(show_request_page(*current_tab(), "Headers"));
                        ASSERT_TRUE(pt::type_text(header_key(), "X"));
                    },
                    [] { return refuse_calls(header_key()); },
                    [] { ASSERT_TRUE(pt::press_window_key(window_of_tabs(), "a")); },
                    line_start("header suggestions: "), Written::Message},
        FailureCase{"FavoritePrompt",
                    {},
                    markup_fails("x:Name=\"Input\""),
                    [] { ASSERT_TRUE(pt::click(tab_button("FavoriteButton"))); },
                    [] { return "tab " + tab_id_text() + ": "; },
                    Written::Message}),
    [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace quorvel::testing

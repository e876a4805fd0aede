// Every window follows a change of the desktop's look while it is open: the Cookies, history and
// environments windows show the new theme's card fill and text colours at once, in their rows
// too, as drawn.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "history_window/history_read.h"
#include "history_window/history_window.h"
#include "history_window/history_window_state.h"
#include "main_window_fixture.h"
#include "records/kept_cookie.h"
#include "request/cookie_jar.h"
#include "storage/history_log.h"
#include "ui/cookie_keeper.h"
#include "ui/cookies_window.h"
#include "ui/environments_window.h"
#include "window_menu.h"

namespace quorvel::testing {
namespace {

// One secondary window: how a user opens it, and its list.
struct OpenedWindow {
    // Handles to the live window and its list, kept by the test over the theme switches so that
    // the same open window is looked at each time.
    platform::Window window;
    platform::ListView list;
};

// One parameter of the suite. `open` brings up the window with at least one row in its list, or
// gives nullopt when no window came up.
struct WindowCase {
    const char* name;
    std::function<std::optional<OpenedWindow>()> open;
    bool has_card;               // a card (Border) around its list
    const char* secondary_text;  // the row's text in the secondary colour, if it has one
};

// GoogleTest finds this by argument lookup and prints the name in its messages; without it, the
// parameter would be shown as raw bytes.
void PrintTo(const WindowCase& row, std::ostream* out) {
    *out << row.name;
}

// The openers return a value, so they use EXPECT: ASSERT needs a function that returns void. What
// they cannot recover from is reported as nullopt, which the test asserts on.
std::optional<OpenedWindow> open_cookies() {
    // The jar is filled before the window opens, as the theme check needs a first row to look at.
    kept_cookie_jar()->replace_all(
        std::vector<KeptCookie>{{"api.test", false, "/", false, false, 0, "sid", "one"}});
    EXPECT_TRUE(choose_window_menu(MenuCommand::ShowCookies));
    pt::process_events();
    const auto window = cookies_window_if_open();
    if (!window) {
        return std::nullopt;
    }
    auto list =
        window->Content()->As<platform::Grid>()->FindNameAs<platform::ListView>("CookieList");
    // A list that is not found becomes an empty handle, not nullopt, so the case still goes on to
    // the theme check.
    return OpenedWindow{*window, list.value_or(platform::ListView{})};
}

std::optional<OpenedWindow> open_history() {
    HistoryEntry entry;
    entry.timestamp = 1'700'000'000;
    entry.method = "GET";
    entry.url = "https://api.test/users";
    entry.body_type = "None";
    entry.status = 200;
    // Logged before the button is clicked, so that the window's read of the log finds one entry.
    EXPECT_TRUE(append_history_entry(entry));
    auto button = current_tab()->tab_item.Content()->FindNameAs<platform::Button>("HistoryButton");
    EXPECT_TRUE(button && pt::click(*button));
    // The log is read apart from the click, so the rows are there only once the reads are done and
    // the events they leave have been handled.
    EXPECT_TRUE(wait_for_history_reads(0, std::chrono::seconds(30)));
    pt::process_events();
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr) {
        return std::nullopt;
    }
    return OpenedWindow{state->window, state->list};
}

// Nothing is added here: the row that gets checked is one the list shows by itself.
std::optional<OpenedWindow> open_environments() {
    EXPECT_TRUE(pt::press_window_key(main_window().window, "Ctrl+Shift+M"));
    pt::process_events();
    const EnvironmentsWindowView* view = environments_window_view();
    if (view == nullptr) {
        return std::nullopt;
    }
    return OpenedWindow{view->window, view->set_list};
}

// Runs one test body over all three windows. The windows share the theme, which each case changes,
// so it is put back after each.
class WindowThemeSwitch : public MainWindowTest, public ::testing::WithParamInterface<WindowCase> {
  protected:
    void TearDown() override {
        // Light is set whatever theme the body left, and all three windows are closed whichever
        // one the case opened, so the next case starts from the same state. Events are handled
        // before the base class takes the main window down.
        pt::switch_theme(platform::Theme::Light);
        close_cookies_window();
        close_history_window();
        close_environments_window();
        pt::process_events();
        MainWindowTest::TearDown();
    }

    // Whether the window and its first row show the current theme as drawn.
    static void expect_theme_shown(const OpenedWindow& opened, const WindowCase& kind,
                                   const char* which) {
        SCOPED_TRACE(which);
        // Lets a pending theme change be carried out and drawn before colours are looked at.
        pt::process_events();
        const auto content = opened.window.Content();
        ASSERT_TRUE(content);
        if (kind.has_card) {
            EXPECT_EQ(pt::shows_theme_colour(*content, "CardBackgroundFillColorDefaultBrush"),
                      true);
        }
        // The row is fetched anew on each call, so the check holds whether a switch recolours rows
        // or builds new ones.
        const auto row = opened.list.Items().GetAt(0);
        ASSERT_TRUE(row) << row.error().message;
        EXPECT_EQ(pt::shows_theme_colour(*row, "TextFillColorPrimaryBrush"), true);
        if (kind.secondary_text != nullptr) {
            const auto text =
                row->As<platform::Grid>()->FindNameAs<platform::TextBlock>(kind.secondary_text);
            ASSERT_TRUE(text) << text.error().message;
            EXPECT_EQ(pt::shows_theme_colour(*text, "TextFillColorSecondaryBrush"), true);
        }
    }
};

TEST_P(WindowThemeSwitch, AnOpenWindowShowsTheNewThemeAtOnce) {
    const std::optional<OpenedWindow> opened = GetParam().open();
    ASSERT_TRUE(opened);
    // The first look shows that the check passes before any switch. Going to dark and back then
    // catches colours that are set once at opening, and those that follow only the first change.
    expect_theme_shown(*opened, GetParam(), "light");
    pt::switch_theme(platform::Theme::Dark);
    expect_theme_shown(*opened, GetParam(), "switched to dark");
    pt::switch_theme(platform::Theme::Light);
    expect_theme_shown(*opened, GetParam(), "back to light");
}

// The environments window has neither a card nor a secondary text, so those two checks are skipped
// for it. The names become part of the test names and so must be distinct and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Windows, WindowThemeSwitch,
                         ::testing::Values(WindowCase{"cookies", open_cookies, true, "RowExpires"},
                                           WindowCase{"history", open_history, true, "RowDetail"},
                                           WindowCase{"environments", open_environments, false,
                                                      nullptr}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorvel::testing

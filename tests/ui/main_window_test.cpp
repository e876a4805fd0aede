/*
 * Drives a real main window through keys, clicks and menu commands and checks the tabs, menus,
 * controls and window placement that result. MainWindowTest gives each test a new data folder and
 * window, but the tests share a process, so tab ids are counted from the first tab a test sees.
 * The fixtures derived from it write window.json in before_window(), which SetUp calls before it
 * creates the window, so the file is there when the placement is chosen. Tests that exit read the
 * file back once pending events have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "storage/window_state.h"
#include "ui/menu_commands.h"
#include "ui/menu_tables.h"
#include "ui/request_tab_page.h"

namespace quorvel::testing {
namespace {

// The open tabs' ids in visual order, counted from `first` (tests share a process, and ids
// are never reused within it).
std::vector<std::uint64_t> ids_in_order(std::uint64_t first) {
    std::vector<std::uint64_t> ids;
    for (const SharedTab& t : tabs_in_order()) {
        // The tab with the id `first` becomes 1, the next one opened 2, and so on. `first` must be
        // the lowest id still open, or the unsigned subtraction wraps.
        ids.push_back(t->tab_id - first + 1);
    }
    return ids;
}

// (Close other requests, on the left, on the right) as the window menu shows them.
std::vector<bool> window_close_commands() {
    // Commands 0, 1 and 2 are the three close commands. The flags come out in the order of
    // command_items, which the first test below pins down. A state that can't be read counts as
    // disabled.
    std::vector<bool> enabled;
    for (const auto& [command, item] : main_window().command_items) {
        if (command <= 2) {
            enabled.push_back(item.IsEnabled().value_or(false));
        }
    }
    return enabled;
}

// Items 4, 5, 6 of the tab's context menu, after a right click on its tab.
std::vector<bool> tab_menu_close_items(std::uint32_t index) {
    // The checks here are EXPECT and not ASSERT, because an ASSERT can only be used in a function
    // that returns void.
    std::vector<bool> enabled;
    EXPECT_TRUE(pt::right_click_tab(main_window().tab_view, index));
    const auto tab_item = main_window().tab_view.TabItems().GetAt(index);
    const auto menu = tab_item ? tab_item->ContextFlyout() : Result<platform::MenuFlyout>{};
    for (std::uint32_t i = 4; menu && i <= 6; ++i) {
        enabled.push_back(menu->Items().GetAt(i).value_or(platform::UIElement{}).IsEnabled() ==
                          true);
    }
    // The menu must be gone before the next right click or key press, which would otherwise meet
    // an open menu.
    pt::close_open_menus();
    return enabled;
}

// The data folder is new, so there is no window.json and the default placement applies.
TEST_F(MainWindowTest, FirstStartShowsTheShellMaximizedWithOneFocusedTab) {
    EXPECT_EQ(window().Title(), "Quorvel");
    const auto placement = window().GetPlacement();
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->show_state, platform::ShowState::Maximized);
    // The un-maximized size is 1200 by 900, or the screen's available area when that is smaller.
    const pt::DesktopRect area = pt::primary_screen_area();
    // The size in the placement is the one the window returns to when it is no longer maximized,
    // so it can be checked while the window fills the screen.
    EXPECT_EQ(placement->width, std::min(1200, area.width));
    EXPECT_EQ(placement->height, std::min(900, area.height));

    // Each entry is the command number, the text and the shortcut, joined by spaces. A command
    // without a shortcut therefore ends in a space, as in "0 Close other requests ". The
    // comparison covers the order of the menu items too.
    std::vector<std::string> commands;
    for (const auto& [command, item] : main_window().command_items) {
        commands.push_back(std::to_string(command) + " " + item.Text().value_or("?") + " " +
                           item.AcceleratorText().value_or("?"));
    }
    EXPECT_EQ(commands,
              (std::vector<std::string>{
                  "3 New request Ctrl+T", "4 Duplicate request Ctrl+D", "5 Close request Ctrl+W",
                  "0 Close other requests ", "1 Close requests on the left ",
                  "2 Close requests on the right ", "7 Exit Ctrl+Q", "10 Cancel request ",
                  "11 Reopen closed request Ctrl+Shift+T", "12 Import curl command… ",
                  "13 Copy as curl command Ctrl+Shift+C", "14 Copy as curl command with secrets ",
                  "15 Manage environments Ctrl+Shift+M", "16 Choose environment Ctrl+Shift+E",
                  "17 Keep cookies ", "18 Cookies… ", "8 Help F1", "9 About "}));

    ASSERT_TRUE(tab());
    EXPECT_EQ(tabs_in_order().size(), 1u);
    // The only tab took the latest id, so no tab was opened and thrown away while the window was
    // being built.
    EXPECT_EQ(main_window().registry.next_tab_id(), tab()->tab_id + 1);
    EXPECT_EQ(tab()->header_method.Text(), "GET");
    EXPECT_EQ(tab()->header_title.Text(), "New request");
    const auto focused = pt::focused_element();
    ASSERT_TRUE(focused && *focused);
    EXPECT_TRUE(**focused == tab()->url_box);
    // With a single tab there is nothing else to close, neither on the left nor on the right.
    EXPECT_EQ(window_close_commands(), (std::vector<bool>{false, false, false}));
}

// Tabs are opened by shortcut, by the add button and by a tab's menu, and closed by shortcut and
// by the close button. The list of ids after these steps shows both the order of the tabs and
// which one went.
TEST_F(MainWindowTest, NewTabsAreAppendedSelectedFocusedAndClosingTheLastOpensAFreshOne) {
    const std::uint64_t first = tab()->tab_id;
    // The lambda hides the function of the same name, so the call inside it has to be qualified.
    const auto ids_in_order = [first] { return testing::ids_in_order(first); };
    // The way back from a counted number to a real id: id(3) is first + 2.
    const auto id = [first](std::uint64_t n) { return first + n - 1; };
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    ASSERT_TRUE(pt::click_add_tab_button(tab_view()));
    EXPECT_EQ(ids_in_order(), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(tab()->tab_id, id(3));
    const auto focused = pt::focused_element();
    ASSERT_TRUE(focused && *focused);
    EXPECT_TRUE(**focused == tab()->url_box);

    // A new tab from the first tab's menu still goes to the end.
    ASSERT_TRUE(tab_view().SelectedItem(tabs_in_order().front()->tab_item));
    // The first tab is selected at this point, so a tab placed next to the current one would come
    // second and not last.
    ASSERT_TRUE(pt::right_click_tab(tab_view(), 0));
    const auto menu = tabs_in_order().front()->tab_item.ContextFlyout();
    ASSERT_TRUE(menu);
    const auto new_item = menu->Items().GetAt(0);
    ASSERT_TRUE(new_item);
    ASSERT_TRUE(pt::click(*new_item));
    EXPECT_EQ(ids_in_order(), (std::vector<std::uint64_t>{1, 2, 3, 4}));
    EXPECT_EQ(tab()->tab_id, id(4));

    // The shortcut closes the current tab, which is the one just opened, number 4.
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
    EXPECT_EQ(ids_in_order(), (std::vector<std::uint64_t>{1, 2, 3}));
    // The close button acts on the tab it belongs to: index 0 is number 1, although that tab is
    // not the one opened last.
    ASSERT_TRUE(pt::click_tab_close_button(tab_view(), 0));
    EXPECT_EQ(ids_in_order(), (std::vector<std::uint64_t>{2, 3}));
    // The two clicks close numbers 2 and 3. The second leaves no tab, and the window opens a new
    // one instead of staying empty.
    ASSERT_TRUE(pt::click_tab_close_button(tab_view(), 0));
    ASSERT_TRUE(pt::click_tab_close_button(tab_view(), 0));
    // Ids are never reused: the fresh tab takes the next one.
    EXPECT_EQ(ids_in_order(), (std::vector<std::uint64_t>{5}));
    EXPECT_EQ(tab()->header_title.Text(), "New request");
    // Closing the only tab by shortcut has the same effect: number 5 goes and number 6 takes its
    // place.
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
    EXPECT_EQ(ids_in_order(), (std::vector<std::uint64_t>{6}));
}

// The flags stand for close others, close on the left and close on the right. Of three tabs the
// first has none on its left and the last none on its right, while the middle one has all three
// commands.
TEST_F(MainWindowTest, CloseCommandsFollowThePositionOfTheTab) {
    EXPECT_EQ(tab_menu_close_items(0), (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    EXPECT_EQ(tab_menu_close_items(0), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(tab_menu_close_items(1), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(tab_menu_close_items(2), (std::vector<bool>{true, true, false}));

    struct Case {
        std::uint32_t selected;
        std::vector<bool> enabled;
    };
    for (const Case& c : {Case{0, {true, false, true}}, Case{1, {true, true, true}},
                          Case{2, {true, true, false}}}) {
        SCOPED_TRACE(c.selected);
        // The window menu goes by the selected tab, whereas a tab's own menu goes by the tab it
        // was opened on. That is why the same flags are checked a second time here.
        ASSERT_TRUE(tab_view().SelectedItem(tabs_in_order()[c.selected]->tab_item));
        EXPECT_EQ(window_close_commands(), c.enabled);
    }
}

TEST_F(MainWindowTest, HeaderShowsTheMethodAndTheUrlWithoutItsScheme) {
    struct Case {
        std::string url;
        std::string title;
    };
    for (const Case& c :
         {Case{"https://", "New request"}, Case{"  http://example.com/a b  ", "example.com/a b"},
          Case{"https://api.test/v1", "api.test/v1"},
          Case{"HTTPS://Upper.test", "HTTPS://Upper.test"}, Case{"ftp://x", "ftp://x"}}) {
        SCOPED_TRACE(c.url);
        // Typing adds to what the box holds, so the URL of the case before has to be removed
        // first.
        ASSERT_TRUE(pt::press_key(tab()->url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::press_key(tab()->url_box, "Delete"));
        ASSERT_TRUE(pt::type_text(tab()->url_box, c.url));
        EXPECT_EQ(tab()->header_title.Text(), c.title);
    }
    ASSERT_TRUE(pt::choose_combo_item(tab()->method_box, 3));
    EXPECT_EQ(tab()->header_method.Text(), "PATCH");
    ASSERT_TRUE(pt::press_key(tab()->method_box, "Ctrl+A"));
    // The method box also takes a method that is not in its list. The blanks around it are dropped
    // and its lower case is kept. The header is read after Tab has moved the focus out of the box.
    ASSERT_TRUE(pt::type_text(tab()->method_box, " purge "));
    ASSERT_TRUE(pt::press_key(tab()->method_box, "Tab"));
    EXPECT_EQ(tab()->header_method.Text().value_or("?"), "purge");
}

TEST_F(MainWindowTest, BodyAndAuthChoicesShowTheirControls) {
    const auto request_pages =
        tab()->tab_item.Content()->FindNameAs<platform::SelectorBar>("RequestTabs");
    ASSERT_TRUE(request_pages);
    // The pages are picked by position: 2 is the body page here, and 4 further down is the auth
    // page.
    ASSERT_TRUE(pt::click(*request_pages->Items().GetAt(2)));
    EXPECT_EQ(tab()->body_page.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(tab()->params_page.Visibility(), platform::Visibility::Collapsed);
    ASSERT_TRUE(pt::type_text(tab()->body_box, "{}"));
    // The first body type turns the box off but must keep its text, so that choosing another type
    // brings the typed body back into use.
    ASSERT_TRUE(pt::choose_combo_item(tab()->body_type_box, 0));
    EXPECT_EQ(tab()->body_box.IsEnabled(), false);
    EXPECT_EQ(tab()->body_box.Text(), "{}");
    ASSERT_TRUE(pt::choose_combo_item(tab()->body_type_box, 2));
    EXPECT_EQ(tab()->body_box.IsEnabled(), true);

    ASSERT_TRUE(pt::click(*request_pages->Items().GetAt(4)));
    EXPECT_EQ(tab()->auth_page.Visibility(), platform::Visibility::Visible);
    // The order must match the items of auth_type_box, since the same index picks the item and the
    // panel expected to show.
    const std::vector<platform::UIElement> panels = {tab()->auth_none, tab()->basic_panel,
                                                     tab()->bearer_panel, tab()->api_key_panel};
    for (std::uint32_t chosen = 0; chosen < panels.size(); ++chosen) {
        SCOPED_TRACE(chosen);
        ASSERT_TRUE(pt::choose_combo_item(tab()->auth_type_box, chosen));
        // Goes through all the panels and not just the chosen one, so a panel left over from the
        // choice before is noticed.
        for (std::uint32_t i = 0; i < panels.size(); ++i) {
            EXPECT_EQ(panels[i].Visibility(), i == chosen ? platform::Visibility::Visible
                                                          : platform::Visibility::Collapsed);
        }
    }
}

TEST_F(MainWindowTest, ExitSavesThePlacementAndClosesTheWindow) {
    // A normal placement that differs from the default in position, size and state, so the saved
    // file can't match by chance.
    ASSERT_TRUE(window().SetPlacement({.left = 40,
                                       .top = 30,
                                       .width = 700,
                                       .height = 600,
                                       .show_state = platform::ShowState::Normal}));
    pt::process_events();
    // The handle is copied before the exit so that the closed window can still be asked whether it
    // is alive.
    const platform::Window closing = window();
    ASSERT_TRUE(run_menu_command(std::to_underlying(MenuCommand::Exit)));
    pt::process_events();
    EXPECT_FALSE(closing.IsAlive());
    const auto saved = read_window_state(file_text(data_file("window.json")));
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_EQ(*saved, (WindowState{40, 30, 700, 600, false}));
}

class SavedPlacement : public MainWindowTest {
    void before_window() override {
        // SetUp has made only the test's own folder, not the one inside it that holds the data.
        // Without this call the stream would fail to open and write nothing, with no error shown.
        // The stream is a temporary, so the file is closed at the end of the statement, before the
        // window is created.
        std::filesystem::create_directories(data_file(""));
        std::ofstream(data_file("window.json"))
            << R"({"left": 70, "top": 50, "width": 700, "height": 640, "maximized": false})";
    }
};

TEST_F(SavedPlacement, IsAppliedBeforeTheWindowIsShown) {
    const auto placement = window().GetPlacement();
    ASSERT_TRUE(placement);
    EXPECT_EQ(*placement,
              (platform::WindowPlacement{70, 50, 700, 640, platform::ShowState::Normal, false}));
}

struct RestoredCase {
    const char* name;
    const char* saved;  // window.json as a damaged file or another screen layout left it
    // The state expected both when the window opens and in the file written on exit; a bad
    // position or size must not change it.
    bool maximized;
};

// A saved placement that would put the window off the screen, make it enormous or a few pixels
// big: the window opens on the screen at a usable size, and window.json changes only when the
// window is closed, to the placement it then has.
class RestoredPlacement : public MainWindowTest,
                          public ::testing::WithParamInterface<RestoredCase> {
    void before_window() override {
        std::filesystem::create_directories(data_file(""));
        std::ofstream(data_file("window.json")) << GetParam().saved;
    }
};

// Checks the three stages in order: the window opens with a corrected placement, the file stays as
// it was, and closing the window writes the corrected values.
TEST_P(RestoredPlacement, OpensOnTheScreenAtAUsableSize) {
    const pt::DesktopRect area = pt::primary_screen_area();
    const auto placement = window().GetPlacement();
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->show_state,
              GetParam().maximized ? platform::ShowState::Maximized : platform::ShowState::Normal);
    // The rectangle the window has when it is not maximized. For a maximized window it also stands
    // in for the outer frame, since the frame on the screen would then be the maximized one.
    const pt::DesktopRect normal{placement->left, placement->top, placement->width,
                                 placement->height};
    // What must fit is the outer rectangle, frame included, when the window is shown as it is.
    const auto frame =
        GetParam().maximized ? Result<pt::DesktopRect>(normal) : pt::window_frame(window());
    ASSERT_TRUE(frame);
    // Both rectangles have to fit: a normal rectangle inside the area can still have a frame that
    // sticks out of it.
    EXPECT_TRUE(area.contains(normal) && area.contains(*frame))
        << frame->left << "," << frame->top << " " << frame->width << "x" << frame->height;
    // At least 480 by 360, or the whole area on a smaller screen; without the min, the check could
    // not hold there together with the one above.
    EXPECT_GE(frame->width, std::min(480, area.width));
    EXPECT_GE(frame->height, std::min(360, area.height));
    // Compared as text, so even writing the same values back in another layout would fail.
    EXPECT_EQ(file_text(data_file("window.json")), GetParam().saved);

    ASSERT_TRUE(run_menu_command(std::to_underlying(MenuCommand::Exit)));
    pt::process_events();
    const auto saved = read_window_state(file_text(data_file("window.json")));
    ASSERT_TRUE(saved) << saved.error().message;
    // What is saved is the placement read after opening, not the numbers the file held before. In
    // the case "size_1" the file must no longer say 1 by 1.
    EXPECT_EQ(*saved, (WindowState{normal.left, normal.top, normal.width, normal.height,
                                   GetParam().maximized}));
}

// Two rows sit at the edge of 32-bit arithmetic. A left of 2147483000 plus a width of 600 is
// 2147483600, only 47 below the largest int, and a size of 2147483647 leaves no room to add
// anything at all. Code that works out a right or bottom edge has to stay correct for these too.
// The maximized row shows that the normal size is corrected even when the window doesn't open at
// it.
INSTANTIATE_TEST_SUITE_P(
    DamagedOrFromAnotherScreen, RestoredPlacement,
    ::testing::Values(
        RestoredCase{
            "far_up_left",
            R"({"left": -5000, "top": -5000, "width": 1000, "height": 700, "maximized": false})",
            false},
        RestoredCase{
            "far_down_right",
            R"({"left": 100000, "top": 100000, "width": 1000, "height": 700, "maximized": false})",
            false},
        RestoredCase{
            "left_near_the_32_bit_edge",
            R"({"left": 2147483000, "top": 50, "width": 600, "height": 400, "maximized": false})",
            false},
        RestoredCase{
            "size_40000",
            R"({"left": 0, "top": 0, "width": 40000, "height": 40000, "maximized": false})", false},
        RestoredCase{
            "largest_32_bit_size",
            R"({"left": 0, "top": 0, "width": 2147483647, "height": 2147483647, "maximized": false})",
            false},
        RestoredCase{"size_1",
                     R"({"left": 30, "top": 40, "width": 1, "height": 1, "maximized": false})",
                     false},
        // Saved 1000 by 700 on a bigger screen or at a smaller scale.
        RestoredCase{
            "larger_than_the_screen",
            R"({"left": 100, "top": 80, "width": 1000, "height": 900, "maximized": false})", false},
        RestoredCase{
            "maximized_with_a_huge_normal_size",
            R"({"left": -5000, "top": 0, "width": 40000, "height": 40000, "maximized": true})",
            true}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace quorvel::testing

/*
 * Checks the commands that open, duplicate and close tabs, whether they come from the window menu,
 * a tab's own menu or a shortcut, and the menu's web page and About entries. Tabs are named by
 * letters worked out from their ids, so a short string such as "ABDC" states both which tabs are
 * open and their order. The tests take the id of a starting tab first, run a command, and compare
 * the letters and the selected tab. Text boxes hold the keyboard in several tests to show that
 * shortcuts reach the menu and leave the text alone. Web addresses go to a fake opener that
 * records them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "error_output.h"
#include "fake_opener.h"
#include "main_window_fixture.h"
#include "request_pages.h"
#include "ui/menu_commands.h"
#include "ui/send_command.h"
#include "ui/tab_commands.h"
#include "ui/tab_loading.h"
#include "window_menu.h"

namespace quorvel::testing {
namespace {

// The open tabs in visual order as letters: the tab with id `first` is "A", the next "B", ...
std::string tab_letters(std::uint64_t first) {
    // The letter is the distance from the first id: with first = 7, the tab with id 9 is 'A' + 2 =
    // "C". This relies on ids being handed out one after the other, so a closed tab's letter is
    // not used again.
    std::string letters;
    for (const SharedTab& t : tabs_in_order()) {
        letters += static_cast<char>('A' + (t->tab_id - first));
    }
    return letters;
}

// Gives "none" when no tab is current. That is longer than one letter, so it cannot equal an
// expected tab by accident.
std::string current_letter(std::uint64_t first) {
    const SharedTab t = current_tab();
    return t ? std::string(1, static_cast<char>('A' + (t->tab_id - first))) : "none";
}

// (Close other requests, on the left, on the right) as the window menu shows them.
std::vector<bool> window_close_commands() {
    // The order is fixed by the list below, and callers compare against a vector in the same
    // order. An item whose state cannot be read counts as disabled.
    std::vector<bool> enabled;
    for (const MenuCommand command :
         {MenuCommand::CloseOthers, MenuCommand::CloseLeft, MenuCommand::CloseRight}) {
        enabled.push_back(window_menu_item(command).IsEnabled().value_or(false));
    }
    return enabled;
}

// Reads a tab's request in a form that can be compared. The timestamp is cleared because two reads
// at different moments would differ in nothing else. If reading fails, the failure is recorded and
// an empty entry returned, so the test can go on to its other checks.
HistoryEntry read_request(const RequestTab& t) {
    auto entry = read_tab_request(t);
    EXPECT_TRUE(entry) << entry.error().message;
    HistoryEntry read = entry.value_or(HistoryEntry{});
    read.timestamp = 0;
    return read;
}

// One row of the table for closing tabs: how many tabs to open, which one to select by its index
// from 0, the command to run, and the letters that must remain.
struct CloseCase {
    const char* name;
    std::uint32_t tabs;
    std::uint32_t current;
    MenuCommand command;
    std::string left;  // the tabs left open, in order; the current one stays selected
};

// Joins the window fixture with the table, so that a fresh test runs for each row.
class CloseCommands : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseCommands, CloseTheTabsBesideTheCurrentOneAndKeepItSelected) {
    const CloseCase& c = GetParam();
    const std::uint64_t first = tab()->tab_id;
    // Counting starts at 1 because the fixture's window already has one tab.
    for (std::uint32_t i = 1; i < c.tabs; ++i) {
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    }
    // The tab itself is kept, not its index, since closing tabs on its left moves it.
    const SharedTab kept = tabs_in_order()[c.current];
    ASSERT_TRUE(tab_view().SelectedItem(kept->tab_item));
    const platform::MenuFlyoutItem item = window_menu_item(c.command);
    // Fewer letters than tabs means that the command has something to close. "BC" of three tabs
    // closes one, while "ABC" closes none and its menu item must be disabled.
    const bool closes_any = c.left.size() < c.tabs;
    EXPECT_EQ(item.IsEnabled(), closes_any);
    if (closes_any) {
        ASSERT_TRUE(choose_window_menu(c.command));
    } else {
        // A disabled item cannot be chosen; run anyway, the command closes nothing.
        ASSERT_TRUE(run_menu_command(static_cast<std::uint8_t>(c.command)));
    }
    EXPECT_EQ(tab_letters(first), c.left);
    // The letter follows the id and not the position, so the tab at index 1 stays "B" even when it
    // has become the first.
    EXPECT_EQ(current_letter(first), std::string(1, static_cast<char>('A' + c.current)));
    const auto position = tab_position(kept->tab_id);
    ASSERT_TRUE(position);
    // The expected states come from the new position. After closing on the left of B, the tabs are
    // "BC" with B at index 0 of 2: others can be closed, nothing is on the left, and one tab is on
    // the right.
    EXPECT_EQ(window_close_commands(), (std::vector<bool>{position->count > 1, position->index > 0,
                                                          position->index + 1 < position->count}));
}

// Covers the three commands with the first, middle and last of three tabs selected, and again with
// a single tab, where none of them may close anything. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , CloseCommands,
    ::testing::Values(CloseCase{"OthersOfFirst", 3, 0, MenuCommand::CloseOthers, "A"},
                      CloseCase{"OthersOfMiddle", 3, 1, MenuCommand::CloseOthers, "B"},
                      CloseCase{"OthersOfLast", 3, 2, MenuCommand::CloseOthers, "C"},
                      CloseCase{"LeftOfFirst", 3, 0, MenuCommand::CloseLeft, "ABC"},
                      CloseCase{"LeftOfMiddle", 3, 1, MenuCommand::CloseLeft, "BC"},
                      CloseCase{"LeftOfLast", 3, 2, MenuCommand::CloseLeft, "C"},
                      CloseCase{"RightOfFirst", 3, 0, MenuCommand::CloseRight, "A"},
                      CloseCase{"RightOfMiddle", 3, 1, MenuCommand::CloseRight, "AB"},
                      CloseCase{"RightOfLast", 3, 2, MenuCommand::CloseRight, "ABC"},
                      CloseCase{"OthersOfOnly", 1, 0, MenuCommand::CloseOthers, "A"},
                      CloseCase{"LeftOfOnly", 1, 0, MenuCommand::CloseLeft, "A"},
                      CloseCase{"RightOfOnly", 1, 0, MenuCommand::CloseRight, "A"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

using TabCommands = MainWindowTest;

// Each way of opening a tab puts it after the last one, selected, whichever tab was selected.
TEST_F(TabCommands, NewTabsGoAfterTheLastWhileTheFirstIsSelected) {
    // Two more tabs are opened first, so that "after the last" differs from "after the selected
    // one".
    const std::uint64_t first = tab()->tab_id;
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    struct Case {
        std::string name;
        std::function<Status()> open;
    };
    // The steps are stored as functions returning a status, which lets the loop check four
    // different ways of opening a tab alike.
    const Case cases[] = {
        {"+ button", [] { return pt::click_add_tab_button(tab_view()); }},
        {"Ctrl+T", [] { return pt::press_window_key(window(), "Ctrl+T"); }},
        {"File > New request", [] { return choose_window_menu(MenuCommand::NewRequest); }},
        {"tab menu > New request",
         [] {
             // The menu has to be opened on the tab before its first item is clicked. A failed
             // right-click is passed on, so the loop's ASSERT reports it.
             if (Status opened = pt::right_click_tab(tab_view(), 0); !opened) {
                 return opened;
             }
             return pt::click(*tabs_in_order().front()->tab_item.ContextFlyout()->Items().GetAt(0));
         }},
    };
    std::string letters = "ABC";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first tab is selected again in each round, because the one just opened has taken the
        // selection.
        ASSERT_TRUE(tab_view().SelectedItem(tabs_in_order().front()->tab_item));
        ASSERT_TRUE(c.open());
        // The size before appending gives the next letter: with "ABC" it is 3, and 'A' + 3 is "D".
        letters += static_cast<char>('A' + letters.size());
        EXPECT_EQ(tab_letters(first), letters);
        EXPECT_EQ(current_letter(first), letters.substr(letters.size() - 1));
    }
}

TEST_F(TabCommands, TabMenuClosesBesideItsOwnTabAndSelectsIt) {
    const std::uint64_t first = tab()->tab_id;
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    ASSERT_EQ(current_letter(first), "D");
    // "Close on the right" of B, while D is the current tab.
    ASSERT_TRUE(pt::right_click_tab(tab_view(), 1));
    const auto menu = tabs_in_order()[1]->tab_item.ContextFlyout();
    ASSERT_TRUE(menu);
    // Item 6 of the tab menu closes the tabs on the right; 4 and 5 are for the others and the
    // left.
    const auto close_right = menu->Items().GetAt(6);
    ASSERT_TRUE(close_right);
    ASSERT_TRUE(pt::click(*close_right));
    // C and D go, and D was the current tab. The selection moves to B, the tab whose menu was
    // used.
    EXPECT_EQ(tab_letters(first), "AB");
    EXPECT_EQ(current_letter(first), "B");
    // B is now the last of two, so there is nothing left to close on its right.
    EXPECT_EQ(window_close_commands(), (std::vector<bool>{true, true, false}));
    // A tab that is gone closes nothing.
    EXPECT_TRUE(close_tabs(first + 3, CloseScope::Others));
    EXPECT_EQ(tab_letters(first), "AB");
}

// A tab's menu closes tabs beside that tab and selects it, also when the current tab is another
// one that stays open.
TEST_F(TabCommands, TabMenuSelectsItsTabWhenAnotherWasCurrent) {
    // The two numbers of a row are tab indexes, from 0 for A to 4 for E, and the strings are the
    // letters expected afterwards.
    struct Case {
        std::string name;
        std::uint32_t current;
        std::uint32_t menu_of;
        std::uint32_t item;  // 4 close others, 5 on the left, 6 on the right
        std::string left;
        std::string selected;
    };
    // In the third row, closing on the left of D removes A, B and C. E was current and stays open,
    // yet D is selected, because the menu belongs to D.
    const Case cases[] = {
        {"left of B, E current", 4, 1, 5, "BCDE", "B"},
        {"right of D, A current", 0, 3, 6, "ABCD", "D"},
        {"left of D, E current", 4, 3, 5, "DE", "D"},
        {"others of B, E current", 4, 1, 4, "B", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five tabs A to E, whose ids follow each other: closing the last tab opens a fresh one.
        while (tabs_in_order().size() > 1) {
            ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
        }
        // The tab left over from the previous case may have an older id than its neighbours-to-be,
        // which would leave gaps in the letters. Closing it as well brings a fresh tab, and the
        // four opened next follow it without a gap.
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
        const std::uint64_t first = tab()->tab_id;
        for (int i = 1; i < 5; ++i) {
            ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
        }
        ASSERT_EQ(tab_letters(first), "ABCDE");
        ASSERT_TRUE(tab_view().SelectedItem(tabs_in_order()[c.current]->tab_item));
        // The menu is opened on a tab other than the current one, which is the situation the test
        // is about.
        ASSERT_TRUE(pt::right_click_tab(tab_view(), c.menu_of));
        const auto menu = tabs_in_order()[c.menu_of]->tab_item.ContextFlyout();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(pt::click(*menu->Items().GetAt(c.item)));
        EXPECT_EQ(tab_letters(first), c.left);
        EXPECT_EQ(current_letter(first), c.selected);
    }
}

TEST_F(TabCommands, ShortcutsActLikeTheirItemsWithFocusInTextBoxes) {
    const std::uint64_t first = tab()->tab_id;
    // Ctrl+W on the only tab: a fresh tab with the next id takes its place.
    ASSERT_TRUE(pt::type_text(tab()->url_box, "gone.test"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
    // The new tab has the next id, so it is "B"; "A" would mean that the old tab had stayed.
    EXPECT_EQ(tab_letters(first), "B");
    EXPECT_EQ(tab()->header_title.Text(), "New request");

    ASSERT_TRUE(pt::type_text(tab()->url_box, "b.test"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    EXPECT_EQ(tab_letters(first), "BC");
    // Ctrl+T from the first tab, typing in a row's key box, still appends at the end.
    const SharedTab b = tabs_in_order().front();
    ASSERT_TRUE(tab_view().SelectedItem(b->tab_item));
    // The text goes into the first parameter row, and the duplicate further down has to carry it
    // along.
    ASSERT_TRUE(pt::type_text(row_key(b->params_list, 0), "page"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    EXPECT_EQ(tab_letters(first), "BCD");
    EXPECT_EQ(current_letter(first), "D");
    // Ctrl+D from the URL box of the first tab puts the copy right after it.
    ASSERT_TRUE(tab_view().SelectedItem(b->tab_item));
    ASSERT_TRUE(pt::press_key(b->url_box, "End"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+D"));
    // D was given out just before, so the copy is the fifth tab opened and gets "E", although it
    // stands second.
    EXPECT_EQ(tab_letters(first), "BECD");
    EXPECT_EQ(current_letter(first), "E");
    EXPECT_EQ(tab()->url_box.Text(), "b.test");
    EXPECT_EQ(row_key_text(tab()->params_list, 0), "page");
    // The keys reached the menu, not the boxes.
    EXPECT_EQ(b->url_box.Text(), "b.test");
    EXPECT_EQ(row_key_text(b->params_list, 0), "page");

    // The key goes to the copy's own box, so Ctrl+W has to close E and leave the others as they
    // were.
    ASSERT_TRUE(pt::press_key(tab()->url_box, "End"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
    EXPECT_EQ(tab_letters(first), "BCD");
}

TEST_F(TabCommands, EveryKindOfTextBoxLetsTheShortcutsThrough) {
    // A name for the trace, the request page that holds the box, and a function that finds the
    // box. It takes the tab as an argument because the same box is looked up in the original tab
    // and in its copy.
    struct Target {
        const char* name;
        const char* page;
        std::function<platform::UIElement(const RequestTab&)> element;
    };
    const std::vector<Target> targets = {
        {"method", "Params", [](const RequestTab& t) { return t.method_box; }},
        {"URL", "Params", [](const RequestTab& t) { return t.url_box; }},
        {"parameter key", "Params", [](const RequestTab& t) { return row_key(t.params_list, 0); }},
        {"header name", "Headers", [](const RequestTab& t) { return row_key(t.headers_list, 0); }},
        {"body", "Body", [](const RequestTab& t) { return t.body_box; }},
        {"password", "Auth", [](const RequestTab& t) { return t.basic_password_box; }},
    };
    const SharedTab a = tab();
    ASSERT_TRUE(show_request_page(*a, "Auth"));
    // Item 1 is basic authentication, which brings up the password box the last target needs.
    ASSERT_TRUE(pt::choose_combo_item(a->auth_type_box, 1));
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        ASSERT_TRUE(show_request_page(*a, target.page));
        // Every target gets an "x" first, so the copies have content to compare and a key that
        // reached a box could show up as a change.
        ASSERT_TRUE(pt::type_text(target.element(*a), "x"));
    }
    // The request as typed is the yardstick for the rest of the test: copies must equal it and the
    // original must keep it.
    const HistoryEntry typed = read_request(*a);
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        // The count is taken anew in each round, since a round leaves one more tab behind than it
        // found.
        const std::size_t count = tabs_in_order().size();
        ASSERT_TRUE(tab_view().SelectedItem(a->tab_item));
        ASSERT_TRUE(show_request_page(*a, target.page));
        ASSERT_TRUE(pt::press_key(target.element(*a), "End"));
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
        EXPECT_EQ(tabs_in_order().size(), count + 1);
        EXPECT_TRUE(tabs_in_order().back() == tab());

        // Ctrl+T selected the new tab, so the original has to be selected again before it can be
        // duplicated.
        ASSERT_TRUE(tab_view().SelectedItem(a->tab_item));
        ASSERT_TRUE(pt::press_key(target.element(*a), "End"));
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+D"));
        const SharedTab copy = tab();
        ASSERT_TRUE(copy && copy != a);
        // The original stays at index 0 throughout, so its newest copy belongs at index 1, before
        // the copyless tabs opened with Ctrl+T.
        EXPECT_TRUE(tabs_in_order()[1] == copy);
        EXPECT_EQ(read_request(*copy), typed);

        ASSERT_TRUE(show_request_page(*copy, target.page));
        ASSERT_TRUE(pt::press_key(target.element(*copy), "End"));
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
        // Ctrl+T and Ctrl+D added a tab each and Ctrl+W took one away, so with 1 tab at the start
        // of a round 2 are left.
        EXPECT_EQ(tabs_in_order().size(), count + 1);
        // The count alone would not show which tab was closed, so the copy is looked up by its id.
        EXPECT_FALSE(find_tab(copy->tab_id));
        EXPECT_EQ(read_request(*a), typed);
    }
}

TEST_F(TabCommands, DuplicateCopiesTheRequestRightAfterItsTabWithoutTheResponse) {
    const std::uint64_t first = tab()->tab_id;
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    const SharedTab b = tabs_in_order()[1];
    ASSERT_TRUE(tab_view().SelectedItem(b->tab_item));
    // B's request: a method the send refuses (so B shows a response), a URL, a header, a
    // second header row left empty, a body and a bearer token.
    ASSERT_TRUE(pt::press_key(b->method_box, "Ctrl+A"));
    // "GET X" contains a space and is refused before anything is sent, which gives this tab a
    // response without the need for a server.
    ASSERT_TRUE(pt::type_text(b->method_box, "GET X"));
    ASSERT_TRUE(pt::type_text(b->url_box, "  https://b.test/items  "));
    ASSERT_TRUE(show_request_page(*b, "Headers"));
    ASSERT_TRUE(pt::type_text(row_key(b->headers_list, 0), "X-Trace"));
    const auto add_header = b->tab_item.Content()->FindNameAs<platform::Button>("AddHeader");
    ASSERT_TRUE(add_header);
    // The added row stays empty, so the tab has two header rows of which only one has content.
    ASSERT_TRUE(pt::click(*add_header));
    ASSERT_TRUE(show_request_page(*b, "Body"));
    ASSERT_TRUE(pt::choose_combo_item(b->body_type_box, 2));
    ASSERT_TRUE(pt::type_text(b->body_box, "hello"));
    ASSERT_TRUE(show_request_page(*b, "Auth"));
    ASSERT_TRUE(pt::choose_combo_item(b->auth_type_box, 2));
    ASSERT_TRUE(pt::type_text(b->bearer_token_box, "t0ken"));
    ASSERT_TRUE(pt::click(b->send_button));
    // Without a response in the original, the later check that the copy has none would prove
    // nothing.
    ASSERT_EQ(b->response_placeholder.Visibility(), platform::Visibility::Collapsed);

    ASSERT_TRUE(pt::right_click_tab(tab_view(), 1));
    // Item 1 of the tab menu duplicates the tab it belongs to.
    const auto duplicate = b->tab_item.ContextFlyout()->Items().GetAt(1);
    ASSERT_TRUE(duplicate);
    ASSERT_TRUE(pt::click(*duplicate));
    // Three tabs were open, so the copy is the fourth and gets "D". It stands between B and C, not
    // at the end.
    EXPECT_EQ(tab_letters(first), "ABDC");
    EXPECT_EQ(current_letter(first), "D");
    const SharedTab copy = tab();
    // Both reads have their timestamps cleared, so this compares the request itself.
    EXPECT_EQ(read_request(*copy), read_request(*b));
    EXPECT_EQ(copy->headers_list.Children().Size(), 1u);  // the empty row is not copied
    EXPECT_EQ(copy->header_method.Text(), "GET X");
    // The title leaves out the scheme and the blanks around the typed URL.
    EXPECT_EQ(copy->header_title.Text(), "b.test/items");
    EXPECT_EQ(copy->bearer_panel.Visibility(), platform::Visibility::Visible);
    // The placeholder and the empty status area show that the refusal displayed in the original
    // was not copied.
    EXPECT_EQ(copy->response_placeholder.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(copy->status_host.Children().Size(), 0u);

    // A tab whose lists hold only empty rows: the copy has one empty row in each.
    const SharedTab a = tabs_in_order()[0];
    ASSERT_TRUE(tab_view().SelectedItem(a->tab_item));
    ASSERT_TRUE(show_request_page(*a, "Headers"));
    const auto add_a_header = a->tab_item.Content()->FindNameAs<platform::Button>("AddHeader");
    ASSERT_TRUE(add_a_header);
    ASSERT_TRUE(pt::click(*add_a_header));
    ASSERT_EQ(a->headers_list.Children().Size(), 2u);
    // Called directly with the id, without going through a menu. The copy is the fifth tab, so it
    // appears as "E" right after A.
    ASSERT_TRUE(duplicate_tab(a->tab_id));
    EXPECT_EQ(tab_letters(first), "AEBDC");
    // Two empty rows become one: empty rows are not copied, but the list still offers one row to
    // type into.
    EXPECT_EQ(tab()->headers_list.Children().Size(), 1u);
    EXPECT_EQ(read_request(*tab()), read_request(*a));
}

// One row of the table for opening the web page: the exit status of the fake opener and the exact
// text expected on stderr.
struct OpenerCase {
    const char* name;
    std::optional<int> exit_status;  // none: nothing on PATH can open an address
    std::string line;                // what the program writes to stderr
};

class MakerPage : public MainWindowTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(MakerPage, F1OpensTheAddressOrWritesOneLine) {
    const OpenerCase& c = GetParam();
    // The opener is set up before F1 is pressed and lives to the end of the test, since its record
    // is read after the press.
    const FakeOpener opener(folder_ / "openers", c.exit_status);
    const std::string written = program_errors([&] {
        ASSERT_TRUE(pt::type_text(tab()->url_box, "typing"));
        ASSERT_TRUE(pt::press_window_key(window(), "F1"));
        // The opener's exit status is known only when it has ended, so the wait belongs inside the
        // captured block. Otherwise a failure line could come too late to be collected.
        pt::wait_for_web_openers();
    });
    EXPECT_EQ(written, c.line);
    // An opener that fails with status 3 has still been run with the address, so the record is
    // empty only when there is no opener.
    EXPECT_EQ(opener.opened(), c.exit_status
                                   ? std::vector<std::string>{"https://lunewick.com/quorvel"}
                                   : std::vector<std::string>{});
    // F1 was pressed while the box was in use, and its text must not change.
    EXPECT_EQ(tab()->url_box.Text(), "typing");
}

// Covers an opener that succeeds, none at all, and one that fails. The number in the message is
// the opener's exit status, such as 3, or -1 when none could be started.
INSTANTIATE_TEST_SUITE_P(
    , MakerPage,
    ::testing::Values(
        OpenerCase{"Opened", 0, ""},
        OpenerCase{"NoOpener", std::nullopt,
                   "menu action failed: Could not open https://lunewick.com/quorvel (error -1). "
                   "(0x80004005)\n"},
        OpenerCase{"OpenerFails", 3,
                   "menu action failed: Could not open https://lunewick.com/quorvel (error 3). "
                   "(0x80004005)\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TabCommands, AboutShowsTheProductAndItsLinkOpensThePageWithoutClosingIt) {
    ASSERT_TRUE(choose_window_menu(MenuCommand::About));
    const auto shown = pt::open_dialog(window());
    // Two things are checked: that the lookup worked and that it found an open dialog. The double
    // dereference below is valid only after both.
    ASSERT_TRUE(shown && *shown);
    const platform::ContentDialog about = **shown;
    EXPECT_EQ(about.Title(), "About Quorvel");
    EXPECT_EQ(about.PrimaryButtonText(), "");
    EXPECT_EQ(about.CloseButtonText(), "OK");
    // The whole tree is compared, so an added, missing or reordered element makes the test fail as
    // well as a changed text.
    EXPECT_EQ(dump(about),
              "ContentDialog\n"
              "  StackPanel\n"
              "    StackPanel\n"
              "      TextBlock Text=\"Quorvel\"\n"
              "      TextBlock Text=\"Version 1.0.0\"\n"
              "    StackPanel\n"
              "      TextBlock Text=\"Company\"\n"
              "      TextBlock Text=\"Lunewick\"\n"
              "    StackPanel\n"
              "      TextBlock Text=\"Website\"\n"
              "      HyperlinkButton #Website\n");
    const auto website = about.FindNameAs<platform::HyperlinkButton>("Website");
    ASSERT_TRUE(website);
    EXPECT_EQ(website->Content(), "https://lunewick.com/quorvel");
    EXPECT_EQ(website->AutomationName(), "Open https://lunewick.com/quorvel");

    {
        // The inner block limits the life of this opener, so it is gone before the next one is set
        // up.
        const FakeOpener opener(folder_ / "browser", 0);
        EXPECT_EQ(program_errors([&] {
                      ASSERT_TRUE(pt::click(*website));
                      pt::wait_for_web_openers();
                  }),
                  "");
        EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://lunewick.com/quorvel"});
        // Following the link must leave the dialog open; only its Close button ends it.
        EXPECT_EQ(about.IsOpen(), true);
    }
    {
        const FakeOpener nothing(folder_ / "nothing", std::nullopt);
        // Nothing is started here, so there is no opener to wait for and the error has to be
        // written during the click. The line lacks the "menu action failed: " prefix seen with F1,
        // because the link does not run through a menu command.
        EXPECT_EQ(program_errors([&] { ASSERT_TRUE(pt::click(*website)); }),
                  "Could not open https://lunewick.com/quorvel (error -1). (0x80004005)\n");
        EXPECT_EQ(about.IsOpen(), true);
    }
    ASSERT_TRUE(pt::click_dialog_button(about, pt::DialogButton::Close));
    // Pending events run before the check, so that the closing can complete.
    pt::process_events();
    EXPECT_FALSE(about.IsOpen().value_or(false));
}

}  // namespace
}  // namespace quorvel::testing

/*
 * Runs windows, tabs, menus and dialogs through their public handles and checks events, order,
 * lifetime and error results. The fixture builds the main window but does not show it; a test adds
 * its tabs, activates the window and runs pending events before it sends input. Handlers write to
 * local lists or counters, and comparing these whole catches events that are missing, doubled or
 * out of order. Where the public handles do not reach far enough, detail::resolve gives the Qt
 * widget behind one. Closing is seen in two steps: a closed object can still be read at first and
 * is gone once events have run.
 */
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <QtTest/QTest>

#include "objects/node.h"
#include "sample_markup.h"
#include "test_support.h"
#include "windows/menu_objects.h"
#include "windows/window_widgets.h"

namespace quorvel::platform {
namespace {

// The main window as the program builds it: menu bar above a tab view.
class WindowsTest : public PlatformTest {
  protected:
    void SetUp() override {
        window_ = Window::Create();
        expect_ok(window_.Title("Quorvel"));
        root_ = load_as<Grid>(samples::window());
        expect_ok(window_.Content(root_));
        tabs_ = value_of(root_.FindNameAs<TabView>("Tabs"));
        menu_ = value_of(root_.FindNameAs<MenuBar>("MainMenu"));
    }
    void TearDown() override {
        // Some tests close the window themselves, and closing it again through a dead handle would
        // fail.
        if (window_.IsAlive()) {
            expect_ok(window_.Close());
        }
        PlatformTest::TearDown();
    }

    // Loads a new header, page and menu for each tab, so tabs share no elements and names such as
    // "HeaderTitle" are looked up within one tab. The item is complete before it is appended at
    // the end.
    TabViewItem add_tab(std::string_view title) {
        auto item = TabViewItem::Create();
        auto header = load_as<StackPanel>(samples::header());
        expect_ok(value_of(header.FindNameAs<TextBlock>("HeaderTitle")).Text(title));
        expect_ok(item.Header(header));
        expect_ok(item.Content(load_as<Grid>(samples::page())));
        expect_ok(item.ContextFlyout(
            value_of(value_of(XamlReader::Load(samples::tab_menu())).As<MenuFlyout>())));
        expect_ok(tabs_.TabItems().Append(item));
        return item;
    }

    // Two tabs in the shown window, whose selection, "+" and close requests are recorded in
    // `events`; the first tab, then the second.
    std::pair<TabViewItem, TabViewItem> two_watched_tabs(std::vector<std::string>& events) {
        // Tabs are added and the window shown before any handler is attached, so events raised
        // while setting up are not recorded.
        auto first = add_tab("first");
        auto second = add_tab("second");
        expect_ok(window_.Activate());
        testing::process_events();
        // The tab handles are captured by value because the local ones end with this function.
        // `events` belongs to the caller and is captured by reference.
        expect_ok(tabs_.SelectionChanged([&events, second](const TabView& view) {
            auto selected = value_of(view.SelectedItem());
            events.push_back(selected && *selected == second ? "select second" : "select other");
        }));
        expect_ok(tabs_.AddTabButtonClick([&events](const TabView&) { events.push_back("add"); }));
        expect_ok(tabs_.TabCloseRequested([&events, first](const TabView&, const TabViewItem& tab) {
            events.push_back(tab == first ? "close first" : "close other");
        }));
        return {first, second};
    }

    MenuFlyoutItem menu_item(std::uint32_t menu, std::uint32_t index) {
        auto bar_item = value_of(menu_.Items().GetAt(menu));
        return value_of(value_of(bar_item.Items().GetAt(index)).As<MenuFlyoutItem>());
    }

    Window window_;
    Grid root_;
    TabView tabs_;
    MenuBar menu_;
};

TEST_F(WindowsTest, KeyboardAcceleratorsWorkAnywhereInTheWindow) {
    auto tab = add_tab("one");
    expect_ok(window_.Activate());
    testing::process_events();
    std::vector<std::string> clicked;
    // The pairs are menu and entry positions, in the order of the keys pressed below: Ctrl+T for
    // (0, 0), Ctrl+D for (0, 1), Ctrl+W for (0, 3) and F1 for (1, 0).
    for (auto [menu, index] : {std::pair{0u, 0u}, {0u, 1u}, {0u, 3u}, {1u, 0u}}) {
        auto item = menu_item(menu, index);
        // The handle is copied into the handler because `item` ends with each round of the loop.
        expect_ok(item.Click([&, item](const UIElement&) { clicked.push_back(*item.Text()); }));
    }
    // Focus inside the page: accelerators still reach the menu items.
    auto url = value_of(value_of(tab.Content()).FindNameAs<TextBox>("UrlBox"));
    EXPECT_TRUE(value_of(url.Focus(FocusState::Programmatic)));
    for (std::string_view key : {"Ctrl+T", "Ctrl+D", "Ctrl+W", "F1"}) {
        expect_ok(testing::press_window_key(window_, key));
    }
    // The whole list is compared, so a key that ran two items, or one item twice, would fail.
    EXPECT_EQ(clicked, (std::vector<std::string>{"New request", "Duplicate request",
                                                 "Close request", "Help"}));
    // The same item also has to work by mouse. The last entry so far is "Help", so finding "New
    // request" at the end proves that a new click arrived.
    expect_ok(testing::open_menu_bar_item(value_of(menu_.Items().GetAt(0))));
    expect_ok(testing::click(menu_item(0, 0)));
    EXPECT_EQ(clicked.back(), "New request");
}

TEST_F(WindowsTest, TabViewRaisesItsEventsAndKeepsItemsInVisualOrder) {
    std::vector<std::string> events;
    auto [first, second] = two_watched_tabs(events);
    // Selecting from code raises SelectionChanged just as a user's click would, and it is the
    // first event expected.
    expect_ok(tabs_.SelectedItem(second));
    expect_ok(testing::click_add_tab_button(tabs_));
    expect_ok(testing::click_tab_close_button(tabs_, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"select second", "add", "close first"}));
    // The close button only asks; the item stays until the program removes it.
    EXPECT_EQ(value_of(tabs_.TabItems().Size()), 2u);
    // Removing the first tab moves the second from index 1 to 0, which the lookup by handle
    // confirms.
    expect_ok(tabs_.TabItems().RemoveAt(0));
    EXPECT_EQ(value_of(tabs_.TabItems().IndexOf(second)), std::optional<std::uint32_t>(0));
    // The removed item keeps its header and page while a handle holds it.
    EXPECT_TRUE(value_of(value_of(first.Header()).FindNameAs<TextBlock>("HeaderTitle")).IsAlive());
    // With one item left, index 1 equals the size, so this inserts at the end. The title read back
    // afterwards shows that the removed tab returns with its content.
    expect_ok(tabs_.TabItems().InsertAt(1, first));
    EXPECT_EQ(value_of(value_of(value_of(value_of(tabs_.TabItems().GetAt(1)).Header())
                                    .FindNameAs<TextBlock>("HeaderTitle"))
                           .Text()),
              "first");
}

// The tabs, their close buttons, "+", menu items and dialog buttons run for an assistive tool
// what they run for a click, once and at once; a triggered menu item closes its menu.
TEST_F(WindowsTest, AccessibleActionsOfTabsMenusAndDialogsDoWhatAClickDoes) {
    std::vector<std::string> events;
    auto [first, second] = two_watched_tabs(events);
    auto new_request = menu_item(0, 0);
    expect_ok(new_request.Click([&](const UIElement&) { events.push_back("new request"); }));
    auto* view = value_of(detail::resolve<detail::TabViewWidget>(tabs_));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(view->bar());
    // The bar may have accessible children besides its tabs, so they are picked by role. Index 1
    // in this list is then the second tab whatever else the bar reports.
    std::vector<QAccessibleInterface*> tab_items;
    for (int i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i)->role() == QAccessible::PageTab) {
            tab_items.push_back(bar->child(i));
        }
    }
    const QString press = QStringLiteral("Press");
    ASSERT_EQ(tab_items.size(), 2u);
    EXPECT_TRUE(do_accessible_action(tab_items[1], press));
    EXPECT_TRUE(do_accessible_action(view->add_button(), press));
    EXPECT_TRUE(do_accessible_action(view->bar()->tabButton(0, QTabBar::RightSide), press));
    // Checked without running pending events first, so the actions must have taken effect before
    // they returned.
    EXPECT_EQ(events, (std::vector<std::string>{"select second", "add", "close first"}));

    events.clear();
    expect_ok(testing::open_menu_bar_item(value_of(menu_.Items().GetAt(0))));
    // The QMenu is the parent of the action object behind the item. The cast gives null for any
    // other parent, and the assertion stops the test before the menu is used.
    auto* menu = qobject_cast<QMenu*>(
        value_of(detail::resolve<detail::MenuActionObject>(new_request))->parent());
    ASSERT_TRUE(menu != nullptr && menu->isVisible());
    QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
    ASSERT_GT(items->childCount(), 0);
    EXPECT_EQ(items->child(0)->text(QAccessible::Name), QStringLiteral("New request"));
    // One action has to do both things a click does: run the handler once and close the menu.
    EXPECT_TRUE(do_accessible_action(items->child(0), press));
    EXPECT_EQ(events, std::vector<std::string>{"new request"});
    EXPECT_FALSE(menu->isVisible());

    auto dialog = value_of(value_of(XamlReader::Load(samples::confirm())).As<ContentDialog>());
    expect_ok(dialog.XamlRoot(value_of(window_.XamlRoot())));
    int primary = 0;
    expect_ok(dialog.PrimaryButtonClick(
        [&](const ContentDialog&, ContentDialogButtonClickEventArgs&) { ++primary; }));
    expect_ok(dialog.ShowAsync());
    auto* shown = value_of(detail::resolve<detail::ContentDialogWidget>(dialog));
    // The handler leaves the cancel flag alone, so the dialog closes. It is found closed without
    // running events first.
    EXPECT_TRUE(do_accessible_action(shown->primary_button(), press));
    EXPECT_EQ(primary, 1);
    EXPECT_FALSE(value_of(dialog.IsOpen()));
}

TEST_F(WindowsTest, DraggingATabReordersTabItems) {
    auto first = add_tab("first");
    auto second = add_tab("second");
    expect_ok(window_.Activate());
    testing::process_events();
    auto* bar = value_of(detail::resolve<detail::TabViewWidget>(tabs_))->bar();
    const QPoint from = bar->tabRect(0).center();
    // The target is a third of a tab width past the centre of the second tab, far enough for the
    // dragged tab to change places with it.
    const QPoint to = bar->tabRect(1).center() + QPoint(bar->tabRect(1).width() / 3, 0);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
    // The tab bar follows a drag through its move events, so the way is cut into ten steps.
    // Multiplying before dividing makes step 10 land on `to`: over 150 pixels the steps are at 15,
    // 30 and so on up to 150.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(bar, from + (to - from) * step / 10);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
    testing::process_events();
    // The item collection has to follow the order on screen; the program made no call to move
    // anything.
    EXPECT_TRUE(value_of(tabs_.TabItems().GetAt(0)) == second);
    EXPECT_TRUE(value_of(tabs_.TabItems().GetAt(1)) == first);
    EXPECT_EQ(value_of(tabs_.TabItems().IndexOf(first)), std::optional<std::uint32_t>(1));
}

TEST_F(WindowsTest, RightClickOnATabOpensItsMenuAfterOpening) {
    auto tab = add_tab("only");
    expect_ok(window_.Activate());
    testing::process_events();
    auto menu = value_of(tab.ContextFlyout());
    auto close_others = value_of(value_of(menu.Items().GetAt(4)).As<MenuFlyoutItem>());
    int openings = 0;
    // Opening is raised in time for the program to adjust the entries, here by disabling one,
    // before the user can choose from the menu.
    expect_ok(menu.Opening([&](const MenuFlyout&) {
        ++openings;
        expect_ok(close_others.IsEnabled(false));
    }));
    std::string clicked;
    expect_ok(value_of(value_of(menu.Items().GetAt(0)).As<MenuFlyoutItem>())
                  .Click([&](const UIElement& sender) {
                      // Reads the text from the sender and not from a captured handle, so this
                      // also checks that the handler receives the item that was clicked.
                      clicked = *value_of(sender.As<MenuFlyoutItem>()).Text();
                  }));
    expect_ok(testing::right_click_tab(tabs_, 0));
    EXPECT_EQ(openings, 1);
    EXPECT_FALSE(value_of(close_others.IsEnabled()));
    expect_ok(testing::click(value_of(value_of(menu.Items().GetAt(0)).As<MenuFlyoutItem>())));
    EXPECT_EQ(clicked, "New request");
    // The menu was opened by this test and must not stay open for the tests that follow.
    testing::close_open_menus();
}

TEST_F(WindowsTest, TheMenuKeyOpensTheCurrentTabsMenu) {
    const TabViewItem tabs[] = {add_tab("one"), add_tab("two")};
    expect_ok(window_.Activate());
    expect_ok(tabs_.SelectedItem(tabs[1]));
    testing::process_events();
    // One counter for each tab, so opening the wrong tab's menu shows up as {1, 0} and opening
    // both as {1, 1}.
    std::vector<int> openings(2, 0);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, since each handler must keep the number of its own tab
        // after the loop has moved on.
        expect_ok(value_of(tabs[i].ContextFlyout()).Opening([&openings, i](const MenuFlyout&) {
            ++openings[static_cast<std::size_t>(i)];
        }));
    }
    auto* bar = value_of(detail::resolve<detail::TabViewWidget>(tabs_))->bar();
    // What Qt makes of the menu key on the focused strip; its point is the strip's middle.
    const QPoint middle = bar->rect().center();
    // The point says nothing about the tab that is meant: the middle of the strip may lie over any
    // tab or none. For a keyboard event the selected tab has to decide.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, middle, bar->mapToGlobal(middle));
    QApplication::sendEvent(bar, &key);
    EXPECT_EQ(openings, (std::vector<int>{0, 1}));
    testing::close_open_menus();
}

TEST_F(WindowsTest, DialogOpensOverItsWindowAndEnterPressesTheDefaultButton) {
    add_tab("tab");
    expect_ok(window_.Activate());
    testing::process_events();
    auto dialog = value_of(value_of(XamlReader::Load(samples::prompt())).As<ContentDialog>());
    // Without a XamlRoot the dialog does not know its window. The call returns an error, and the
    // same dialog can still be shown once the root is set.
    auto no_root = dialog.ShowAsync();
    ASSERT_FALSE(no_root.has_value());
    EXPECT_EQ(no_root.error().message, "The dialog has no XamlRoot, or its window is gone.");
    expect_ok(dialog.XamlRoot(value_of(tabs_.XamlRoot())));
    auto input = value_of(dialog.FindNameAs<TextBox>("Input"));
    std::vector<std::string> events;
    int presses = 0;
    // Selecting the whole text matters later: "GET" is selected when "x" is typed, so the second
    // press reports "x" and not "GETx".
    expect_ok(dialog.Opened([&](const ContentDialog&) {
        events.push_back("opened");
        expect_ok(input.SelectAll());
        EXPECT_TRUE(value_of(input.Focus(FocusState::Programmatic)));
    }));
    expect_ok(dialog.PrimaryButtonClick(
        [&](const ContentDialog&, ContentDialogButtonClickEventArgs& args) {
            events.push_back("primary " + *input.Text());
            // The count is raised first, so press 1 compares 1 with 1 and cancels, while press 2
            // compares 2 with 1 and lets the dialog close.
            args.cancel = ++presses == 1;  // the first press fails and keeps the dialog open
        }));
    expect_ok(dialog.Closed([&](const ContentDialog&) { events.push_back("closed"); }));
    expect_ok(input.Text("GET"));
    expect_ok(dialog.ShowAsync());
    EXPECT_TRUE(value_of(testing::open_dialog(window_)).has_value());
    auto* shown = value_of(detail::resolve<detail::Node>(dialog))->view();
    // Window modality blocks only the window the dialog belongs to, so the parent checked below
    // matters as well.
    EXPECT_EQ(shown->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->parentWidget(), value_of(detail::resolve<detail::Node>(window_))->view());
    // The key goes to the text box and not to a button, so Return has to find its way to the
    // dialog's default button.
    expect_ok(testing::press_key(input, "Return"));
    EXPECT_TRUE(value_of(dialog.IsOpen()));
    expect_ok(testing::type_text(input, "x"));
    expect_ok(testing::press_key(input, "Return"));
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "primary GET", "primary x", "closed"}));
    // The closed dialog is disposed of when events run. The handle held here does not keep it
    // alive.
    testing::process_events();
    EXPECT_FALSE(dialog.IsAlive());
    EXPECT_FALSE(value_of(testing::open_dialog(window_)).has_value());
}

// A window shows one dialog at a time: another ShowAsync over it fails and shows nothing until
// the first closes; a dialog over another window is not affected.
TEST_F(WindowsTest, AWindowShowsOneDialogAtATime) {
    expect_ok(window_.Activate());
    auto other_window = Window::Create();
    expect_ok(other_window.Activate());
    // Makes a dialog for the given window without showing it. Each dialog counts its openings in a
    // variable of the test, so a refused call that still raised Opened would be noticed.
    auto dialog_over = [&](const Window& window, int& openings) {
        auto dialog = value_of(value_of(XamlReader::Load(samples::confirm())).As<ContentDialog>());
        expect_ok(dialog.XamlRoot(value_of(window.XamlRoot())));
        expect_ok(dialog.Opened([&openings](const ContentDialog&) { ++openings; }));
        return dialog;
    };
    int first_openings = 0;
    int second_openings = 0;
    int other_openings = 0;
    auto first = dialog_over(window_, first_openings);
    auto second = dialog_over(window_, second_openings);
    expect_ok(first.ShowAsync());
    // Tries both another dialog and the one already open, since showing the same dialog twice is
    // refused with the same error.
    for (const ContentDialog& again : {second, first}) {
        auto refused = again.ShowAsync();
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().code, dialog_open_code);
        EXPECT_EQ(refused.error().message, "Only a single ContentDialog can be open at any time.");
    }
    EXPECT_FALSE(value_of(second.IsOpen()));
    EXPECT_FALSE(value_of(detail::resolve<detail::Node>(second))->view()->isVisible());
    EXPECT_TRUE(value_of(testing::open_dialog(window_)) == first);
    // The limit holds for each window, so this dialog opens while `first` is still open over the
    // fixture's window.
    auto other = dialog_over(other_window, other_openings);
    expect_ok(other.ShowAsync());
    expect_ok(testing::click_dialog_button(first, testing::DialogButton::Close));
    // The earlier refusal must leave the dialog usable: the same handle can be shown once the
    // first has closed.
    expect_ok(second.ShowAsync());
    EXPECT_TRUE(value_of(testing::open_dialog(window_)) == second);
    // First and second were each asked to open twice, once with success, so a count of 1 shows
    // that the refused calls raised nothing.
    EXPECT_EQ(first_openings, 1);
    EXPECT_EQ(second_openings, 1);
    EXPECT_EQ(other_openings, 1);
    // The fixture closes only its own window, so the other one is closed here, with its dialog
    // still open.
    expect_ok(second.Hide());
    expect_ok(other_window.Close());
}

// An error shown in an open dialog wraps onto as many lines as it needs and the dialog grows to
// hold them above its buttons.
TEST_F(WindowsTest, AWrappingLineShownInAnOpenDialogGetsTheHeightOfItsLines) {
    expect_ok(window_.Activate());
    auto dialog = value_of(value_of(XamlReader::Load(samples::prompt())).As<ContentDialog>());
    expect_ok(dialog.XamlRoot(value_of(window_.XamlRoot())));
    expect_ok(dialog.ShowAsync());
    // The dialog gets its size without the message first, so that showing the message has to make
    // an open dialog grow.
    testing::process_events();
    auto error = value_of(dialog.FindNameAs<TextBlock>("DialogError"));
    expect_ok(
        error.Text("The favorites file is damaged: expected a JSON array at line 1 column 1 "
                   "of the file, which holds something else."));
    expect_ok(error.Visibility(Visibility::Visible));
    testing::process_events();
    auto* shown = value_of(detail::resolve<detail::Node>(dialog))->view();
    auto* line = value_of(detail::resolve<detail::Node>(error))->view();
    const int one_line = line->fontMetrics().height();
    // Two line heights are the least that proves wrapping; the exact number of lines depends on
    // font and width.
    EXPECT_GE(line->height(), 2 * one_line);
    // The label has exactly the height its text needs at this width, so no line is cut off and no
    // empty space is added.
    EXPECT_EQ(line->height(), line->heightForWidth(line->width()));
    auto* primary = static_cast<detail::ContentDialogWidget*>(shown)->primary_button();
    // The bottom edge of the label is converted to the dialog's coordinates so that it can be
    // compared with the top of the button.
    EXPECT_LE(line->mapTo(shown, QPoint(0, line->height())).y(), primary->geometry().top());
    expect_ok(testing::click_dialog_button(dialog, testing::DialogButton::Close));
}

TEST_F(WindowsTest, CancelClosesADialogWithoutItsAction) {
    expect_ok(window_.Activate());
    auto dialog = value_of(value_of(XamlReader::Load(samples::confirm())).As<ContentDialog>());
    expect_ok(dialog.XamlRoot(value_of(window_.XamlRoot())));
    // Set only by the primary button's handler, so it stays false if Cancel merely closes the
    // dialog.
    bool primary = false;
    expect_ok(dialog.PrimaryButtonClick(
        [&](const ContentDialog&, ContentDialogButtonClickEventArgs&) { primary = true; }));
    expect_ok(dialog.ShowAsync());
    EXPECT_EQ(value_of(dialog.CloseButtonText()), "Cancel");
    expect_ok(testing::click_dialog_button(dialog, testing::DialogButton::Close));
    EXPECT_FALSE(primary);
    EXPECT_FALSE(value_of(dialog.IsOpen()));
}

TEST_F(WindowsTest, ClosedIsRaisedWithTheWindowStillReadable) {
    expect_ok(window_.Activate());
    std::vector<WindowPlacement> seen;
    // Reads the placement inside the handler, because that is the last moment a program can store
    // it; after the close has finished, calls on the window fail.
    expect_ok(
        window_.Closed([&](const Window& sender) { seen.push_back(*sender.GetPlacement()); }));
    expect_ok(window_.AppWindow().Resize({900, 700}));
    expect_ok(window_.Close());
    // Closed has to arrive once. The assertion also keeps seen[0] from being read when the list is
    // empty.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].width, 900);
    EXPECT_EQ(seen[0].height, 700);
    // Once events have run the window is gone, and even reading its title returns the error for a
    // closed object.
    testing::process_events();
    EXPECT_FALSE(window_.IsAlive());
    EXPECT_EQ(window_.Title().error().code, object_closed_code);
}

TEST_F(WindowsTest, PlacementIsAppliedBeforeTheWindowShows) {
    // One row for each show state; the last row also sets the final flag, so both of its values
    // are covered.
    const std::vector<WindowPlacement> table = {
        {120, 80, 600, 500, ShowState::Normal, false},
        {100, 60, 700, 600, ShowState::Maximized, false},
        {90, 50, 640, 480, ShowState::Minimized, true},
    };
    for (const WindowPlacement& placement : table) {
        SCOPED_TRACE(static_cast<int>(placement.show_state));
        auto window = Window::Create();
        expect_ok(window.SetPlacement(placement));
        // The window has not been shown yet, so the placement comes back exactly as it was set.
        EXPECT_EQ(value_of(window.GetPlacement()), placement);
        expect_ok(window.Close());
    }
    // A width of 0 is refused as an invalid argument, whereas a tiny but positive size such as 1
    // by 1 is accepted and enlarged when fitted.
    auto empty = window_.SetPlacement({0, 0, 0, 10, ShowState::Normal, false});
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(empty.error().code, invalid_argument_code);
}

// Placements from another monitor layout or scale, or from a damaged file, give a window on
// the screen (offscreen: one screen, at whatever scale the run sets) that can be used.
TEST_F(WindowsTest, PlacementIsFittedToTheScreen) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // The third row puts the left edge at 2147483000, so its right edge at 2147483600 is only 47
    // below the largest 32-bit value. In the fourth and fifth the size is far beyond any screen.
    const std::vector<WindowPlacement> table = {
        {-5000, -5000, 1000, 700, ShowState::Normal, false},
        {100000, 100000, 1000, 700, ShowState::Normal, false},
        {most - 647, 50, 600, 400, ShowState::Normal, false},
        {0, 0, 40000, 40000, ShowState::Normal, false},
        {0, 0, most, most, ShowState::Normal, false},
        {30, 40, 1, 1, ShowState::Normal, false},
        {-5000, 0, 40000, 1, ShowState::Maximized, false},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const WindowPlacement& placement : table) {
        SCOPED_TRACE(::testing::Message() << placement.left << "," << placement.top << " "
                                          << placement.width << "x" << placement.height);
        auto window = Window::Create();
        expect_ok(window.SetPlacement(placement));
        expect_ok(window.Activate());
        testing::process_events();
        const WindowPlacement shown = value_of(window.GetPlacement());
        // This is the placement the window reports after fitting; both it and the outer frame must
        // lie inside the available area.
        const QRect normal(shown.left, shown.top, shown.width, shown.height);
        // What must fit is the outer rectangle, frame included, when the window is shown as it is.
        const QRect outer =
            shown.show_state == ShowState::Maximized
                ? normal
                : value_of(detail::resolve<detail::WindowWidget>(window))->frameGeometry();
        EXPECT_TRUE(area.contains(normal) && area.contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        // The smallest size is 480 by 360, but a screen can offer less at a high scale. The window
        // then only has to fill what there is.
        EXPECT_GE(outer.width(), std::min(480, area.width()));
        EXPECT_GE(outer.height(), std::min(360, area.height()));
        // Fitting changes position and size only, so the maximized row must still come up
        // maximized.
        EXPECT_EQ(shown.show_state, placement.show_state);
        expect_ok(window.Close());
    }
}

TEST_F(WindowsTest, ElementsKnowTheirWindow) {
    auto tab = add_tab("tab");
    // The button sits deep in a tab's page, so finding its window means going up through the page
    // and the tab.
    auto send = value_of(value_of(tab.Content()).FindNameAs<Button>("SendButton"));
    auto root = value_of(send.XamlRoot());
    EXPECT_TRUE(value_of(root.Window()) == window_);
    // This element is loaded but never placed in a tree, so there is no window to find and the
    // call returns an error instead of an empty root.
    auto loose = load_as<Grid>(samples::param_row());
    auto none = loose.XamlRoot();
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().message, "The element is not in a window.");
}

TEST_F(WindowsTest, OpeningAnAddressFailsClearly) {
    // The error message repeats the given text, so whoever sees it knows which address failed.
    auto opened = open_web_address("not an address");
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error().code, generic_failure_code);
    EXPECT_EQ(opened.error().message, "Could not open not an address: not a valid web address.");
    // The offscreen platform has no browser: the failure of the desktop reaches the caller.
    auto nothing = open_web_address("https://example.invalid/quorvel");
    // The address is well formed, so the failure comes from the desktop and carries a different
    // message. Its ".invalid" ending is reserved and belongs to no real site.
    ASSERT_FALSE(nothing.has_value());
    EXPECT_EQ(nothing.error().code, generic_failure_code);
    EXPECT_EQ(
        nothing.error().message,
        "Could not open https://example.invalid/quorvel: no application is set up to open it.");
}

}  // namespace
}  // namespace quorvel::platform

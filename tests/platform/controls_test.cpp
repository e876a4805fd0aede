/*
 * Drives the platform layer's controls as a user would and compares events, texts, states and
 * pixels. ControlsTest shows the request page in a window for each test; the tests fetch controls
 * by name, record events in local variables through handlers, act by the testing helpers or from
 * code, and compare the record with what was expected. Tests of the history list open a second
 * window through ShownList. DisabledLookTest opens its own windows, one per theme, and reads
 * colours from grabbed images. Where work is deferred, process_events has to run before the result
 * is read.
 */
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/selection_widgets.h"
#include "controls/text_widgets.h"
#include "sample_markup.h"
#include "test_support.h"
#include "theme/theme_resources.h"

namespace quorvel::platform {
namespace {

// The tooltip of the widget as a person reads it.
std::string shown_tool_tip(const QWidget& view) {
    // Reading the tooltip as rich text undoes its escaping once. Text that had been left as markup
    // would lose its tags here and no longer equal the original.
    QTextDocument document;
    document.setHtml(view.toolTip());
    return document.toPlainText().toStdString();
}

// A window showing the request page, as a user sees it.
class ControlsTest : public PlatformTest {
  protected:
    // The page is activated and events are run before a test starts, so clicks and keys meet a
    // window that is laid out.
    void SetUp() override {
        window_ = Window::Create();
        page_ = load_as<Grid>(samples::page());
        expect_ok(window_.Content(page_));
        expect_ok(window_.Activate());
        testing::process_events();
    }
    void TearDown() override {
        expect_ok(window_.Close());
        PlatformTest::TearDown();
    }
    template <class T>
    T named(std::string_view name) {
        // FindNameAs checks the type as well as the name, so a control of another kind fails here
        // and not later in the test.
        return value_of(page_.FindNameAs<T>(name));
    }

    Window window_;
    Grid page_;
};

TEST_F(ControlsTest, SettingTextRaisesTextChangedAtOnce) {
    auto url = named<TextBox>("UrlBox");
    std::vector<std::string> seen;
    // The handler reads the text back from the sender, which shows that the new text is in place
    // by the time the event is raised.
    expect_ok(url.TextChanged([&](const TextBox& sender) { seen.push_back(*sender.Text()); }));
    expect_ok(url.Text("https://a"));
    EXPECT_EQ(seen, std::vector<std::string>{"https://a"});
    expect_ok(url.Text("https://a"));  // unchanged text raises nothing
    // Two characters typed raise two events, while setting a whole text from code raised one.
    expect_ok(testing::type_text(url, "/b"));
    EXPECT_EQ(seen, (std::vector<std::string>{"https://a", "https://a/", "https://a/b"}));
}

TEST_F(ControlsTest, HandledKeyDownNeverReachesTheBox) {
    // Show the Body page.
    expect_ok(value_of(named<SelectorBar>("RequestTabs").Items().GetAt(2)).IsSelected(true));
    expect_ok(named<UIElement>("BodyPage").Visibility(Visibility::Visible));
    testing::process_events();
    struct Case {
        std::string_view box;
        bool handle_enter;
        std::string expected;
    };
    // The body box is multi-line: Enter inserts a line break unless a handler takes it.
    const std::vector<Case> table = {
        {"BodyBox", false, "a\nb"}, {"BodyBox", true, "ab"}, {"UrlBox", true, "ab"}};
    std::vector<VirtualKey> keys;
    // The handlers capture this flag by reference, so each case changes what they do without
    // registering them again. They stay registered on both boxes throughout.
    bool handle_enter = false;
    for (std::string_view name : {"BodyBox", "UrlBox"}) {
        expect_ok(named<TextBox>(name).KeyDown([&](const TextBox&, KeyRoutedEventArgs& args) {
            keys.push_back(args.key);
            args.handled = handle_enter && args.key == VirtualKey::Enter;
        }));
    }
    for (const Case& c : table) {
        SCOPED_TRACE(c.box);
        auto box = named<TextBox>(c.box);
        expect_ok(box.Text(""));
        // Cleared after the text is reset, so that just the three presses a, Return and b are
        // counted.
        keys.clear();
        handle_enter = c.handle_enter;
        expect_ok(testing::type_text(box, "a"));
        expect_ok(testing::press_key(box, "Return"));
        expect_ok(testing::type_text(box, "b"));
        EXPECT_EQ(value_of(box.Text()), c.expected);
        ASSERT_EQ(keys.size(), 3u);
        // The handler sees Enter as 13 whether or not it takes the key, as it was recorded before
        // handled was set.
        EXPECT_EQ(static_cast<int>(keys[1]), 13);
        // The caret stands at the end, so Delete has nothing to remove; the press serves to check
        // the key's number.
        expect_ok(testing::press_key(box, "Delete"));
        EXPECT_EQ(static_cast<int>(keys.back()), 46);
    }
}

// A paste by the keyboard or the box's menu goes to the Paste handlers first, with the
// clipboard's text; one that handles it keeps it out of the box, else the box pastes as ever.
TEST_F(ControlsTest, PasteGoesToItsHandlerFirst) {
    auto url = named<TextBox>("UrlBox");
    std::vector<std::string> offered;
    expect_ok(url.Paste([&](const TextBox&, TextPasteEventArgs& args) {
        offered.push_back(args.text);
        // The clipboard text decides: one that begins with take is handled and must stay out of
        // the box, any other is left for the box to insert.
        args.handled = args.text.starts_with("take");
    }));
    // The context menu belongs to the line edit inside the box, so events for it have to go there
    // and not to the outer widget.
    auto* line = value_of(detail::resolve<detail::TextBoxWidget>(url))->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const auto paste_by_menu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                                line->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(line, &event);
        // The menu opens without blocking, so running events once is enough for it to become the
        // active popup.
        testing::process_events();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // In a lambda an ASSERT leaves just the lambda. The case then goes on, and its own
        // comparisons fail as well.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Qt may append the shortcut to the action's text, hence the comparison by its start.
            // The text goes through QLineEdit's own translation, so the match holds in another
            // language too.
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                action->trigger();
            }
        }
        // Triggering the action from code does not close the popup, and an open one would take the
        // keys of the next case.
        menu->close();
        testing::process_events();
    };
    struct Case {
        const char* clipboard;
        std::function<void()> paste;
        std::string expected;
    };
    // Both shortcuts and the menu are tried with a handled text. The plain ones show that an
    // unhandled paste still arrives by the keyboard and by the menu.
    const std::vector<Case> table = {
        {"take me", [&] { expect_ok(testing::press_key(url, "Ctrl+V")); }, ""},
        {"plain", [&] { expect_ok(testing::press_key(url, "Ctrl+V")); }, "plain"},
        {"take me", [&] { expect_ok(testing::press_key(url, "Shift+Insert")); }, ""},
        {"take me", paste_by_menu, ""},
        {"by menu", paste_by_menu, "by menu"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.clipboard);
        // With the box emptied first, what it holds afterwards comes from this paste alone.
        expect_ok(url.Text(""));
        offered.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        c.paste();
        // Exactly one offer is expected, so a paste that reached the handler twice would fail even
        // if the box ended up right.
        EXPECT_EQ(offered, std::vector<std::string>{c.clipboard});
        EXPECT_EQ(value_of(url.Text()), c.expected);
    }
}

// Typing in the editable box changes only its text; Enter or focus leaving it commits the text,
// with one SelectionChanged per new value. Picking an item selects it at once.
TEST_F(ControlsTest, EditableComboBoxCommitsTypedText) {
    auto method = named<ComboBox>("MethodBox");
    auto url = named<TextBox>("UrlBox");
    using Seen = std::vector<std::pair<int, std::string>>;
    Seen seen;
    // Index and text are recorded together, because a typed value that matches no item has index
    // -1 and is told apart by its text.
    expect_ok(method.SelectionChanged([&](const ComboBox& sender) {
        seen.emplace_back(*sender.SelectedIndex(), *sender.Text());
    }));
    struct Step {
        std::string_view typed;
        bool by_enter;  // else focus moves to the URL box
        Seen raised;
    };
    // Matching is exact: get and PATCH with a blank after it match no item and give -1, while
    // PATCH gives 3 and GET gives 0. Committing the same text again raises nothing, but going from
    // PURGE to get does, although the index stays -1.
    const std::vector<Step> steps = {
        {"PURGE", true, {{-1, "PURGE"}}},
        {"get", false, {{-1, "get"}}},
        {"PATCH", true, {{3, "PATCH"}}},
        {"PATCH ", false, {{-1, "PATCH "}}},
        {"PATCH ", true, {}},
        {"GET", false, {{0, "GET"}}},
        {"GET", true, {}},
    };
    // Holds the index of the last commit. It must stay in force while the next text is being
    // typed, which the loop checks before committing.
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.typed) + (step.by_enter ? " Enter" : " focus"));
        seen.clear();
        // Selecting the old text makes the typing replace it instead of adding to it.
        expect_ok(testing::press_key(method, "Ctrl+A"));
        expect_ok(testing::type_text(method, step.typed));
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(value_of(method.SelectedIndex()), index);
        // Pressing a key in the URL box moves the focus there, which is the other way to commit.
        expect_ok(step.by_enter ? testing::press_key(method, "Return")
                                : testing::press_key(url, "End"));
        EXPECT_EQ(seen, step.raised);
        index = value_of(method.SelectedIndex());
        EXPECT_EQ(value_of(method.Text()), step.typed);
    }
    seen.clear();
    expect_ok(testing::choose_combo_item(method, 4));
    EXPECT_EQ(value_of(method.SelectedIndex()), 4);
    EXPECT_EQ(value_of(method.Text()), "DELETE");
    EXPECT_EQ(seen, (Seen{{4, "DELETE"}}));
    // Setting the text is no typing: leaving the box afterwards commits nothing.
    seen.clear();
    // Clearing the index raises one event and leaves the text at DELETE. Setting the text next
    // raises none, so this pair is the whole record at the end.
    expect_ok(method.SelectedIndex(-1));
    expect_ok(method.Text("CUSTOM"));
    expect_ok(testing::press_key(method, "End"));
    expect_ok(testing::press_key(url, "End"));
    EXPECT_EQ(value_of(method.Text()), "CUSTOM");
    EXPECT_EQ(value_of(method.SelectedIndex()), -1);
    EXPECT_EQ(seen, (Seen{{-1, "DELETE"}}));
}

TEST_F(ControlsTest, PlainComboBoxSelects) {
    auto auth = named<ComboBox>("AuthTypeBox");
    int changes = 0;
    expect_ok(auth.SelectionChanged([&](const ComboBox&) { ++changes; }));
    expect_ok(testing::choose_combo_item(auth, 2));
    EXPECT_EQ(value_of(auth.SelectedIndex()), 2);
    EXPECT_EQ(value_of(auth.Text()), "Bearer Token");
    expect_ok(auth.SelectedIndex(3));
    // One change came from picking an item and one from setting the index in code; both raise the
    // event.
    EXPECT_EQ(changes, 2);
    // The box has four items, so index 3 was the last valid one and 4 must be refused.
    auto past = auth.SelectedIndex(4);
    ASSERT_FALSE(past.has_value());
    EXPECT_EQ(past.error().code, out_of_bounds_code);
    auto text = auth.Text("x");
    ASSERT_FALSE(text.has_value());
    EXPECT_EQ(text.error().message, "The ComboBox is not editable.");
}

TEST_F(ControlsTest, SelectorBarSelectsOneItem) {
    auto bar = named<SelectorBar>("RequestTabs");
    std::vector<std::string> seen;
    expect_ok(bar.SelectionChanged([&](const SelectorBar& sender) {
        auto item = value_of(sender.SelectedItem());
        // SelectedItem may be empty, so none is recorded for that case and would show up in the
        // comparison.
        seen.push_back(item ? *item->Text() : "none");
    }));
    auto headers = value_of(bar.Items().GetAt(1));
    expect_ok(testing::click(headers));
    expect_ok(testing::click(headers));  // already selected: no change
    // Selecting from code raises the event just as a click does, and takes the selection away from
    // Headers, as the checks below confirm.
    expect_ok(value_of(bar.Items().GetAt(4)).IsSelected(true));
    EXPECT_EQ(seen, (std::vector<std::string>{"Headers", "Auth"}));
    EXPECT_FALSE(value_of(headers.IsSelected()));
    EXPECT_FALSE(value_of(value_of(bar.Items().GetAt(0)).IsSelected()));
}

TEST_F(ControlsTest, RadioButtonsOfOnePanelFormAGroup) {
    // The radio buttons sit in a panel within a page, and both have to be visible for a click to
    // reach them.
    expect_ok(named<UIElement>("AuthPage").Visibility(Visibility::Visible));
    expect_ok(named<UIElement>("ApiKeyPanel").Visibility(Visibility::Visible));
    testing::process_events();
    auto header = named<RadioButton>("ApiKeyInHeader");
    auto query = named<RadioButton>("ApiKeyInQuery");
    expect_ok(testing::click(query));
    EXPECT_TRUE(value_of(query.IsChecked()));
    EXPECT_FALSE(value_of(header.IsChecked()));
    // Checking one button from code must clear the other, just as the click did.
    expect_ok(header.IsChecked(true));
    EXPECT_FALSE(value_of(query.IsChecked()));
    // Setting false from code does clear the checked button, whereas toggling it through
    // accessibility, tested further below, leaves it checked.
    expect_ok(header.IsChecked(false));
    EXPECT_FALSE(value_of(header.IsChecked()));
}

TEST_F(ControlsTest, ButtonClicksThroughItsContentAndNotWhenDisabled) {
    auto send = named<Button>("SendButton");
    std::vector<UIElement> senders;
    expect_ok(send.Click([&](const UIElement& sender) { senders.push_back(sender); }));
    expect_ok(testing::click(value_of(send.Content())));  // the icon in the middle
    ASSERT_EQ(senders.size(), 1u);
    // The click landed on the icon, yet the sender must be the button itself; comparing handles
    // tells whether they refer to the same object.
    EXPECT_TRUE(senders[0] == send);
    expect_ok(send.IsEnabled(false));
    // The click helper still succeeds on a disabled button, so the unchanged count is what shows
    // that nothing was raised.
    expect_ok(testing::click(send));
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_FALSE(value_of(send.IsEnabled()));
}

// What a screen reader or automation tool triggers takes the path of a click: the same events,
// once and at once, and a disabled control offers nothing.
TEST_F(ControlsTest, AccessibleActionsDoWhatAClickDoes) {
    auto row = load_as<Grid>(samples::param_row());
    // The parameter row provides the check box, and is added before any handler is registered so
    // that this raises no recorded event.
    expect_ok(named<StackPanel>("ParamsList").Children().Append(row));
    testing::process_events();
    auto send = named<Button>("SendButton");
    auto bar = named<SelectorBar>("RequestTabs");
    auto in_query = named<RadioButton>("ApiKeyInQuery");
    auto in_header = named<RadioButton>("ApiKeyInHeader");
    auto enabled = value_of(row.FindNameAs<CheckBox>("Enabled"));
    std::vector<std::string> events;
    expect_ok(send.Click([&](const UIElement&) { events.push_back("send"); }));
    expect_ok(bar.SelectionChanged([&](const SelectorBar& sender) {
        auto item = value_of(sender.SelectedItem());
        events.push_back("page " + (item ? *item->Text() : std::string("none")));
    }));
    // The selected pages, the checked radio button and the check box, as the user sees them.
    auto state = [&] {
        std::string shown;
        for (std::uint32_t i = 0; i < value_of(bar.Items().Size()); ++i) {
            auto item = value_of(bar.Items().GetAt(i));
            // The loop adds the name of each selected item, so two pages selected at once would
            // appear side by side and fail the comparison.
            shown += value_of(item.IsSelected()) ? *item.Text() + " " : "";
        }
        shown += value_of(in_query.IsChecked()) ? "query" : "";
        shown += value_of(in_header.IsChecked()) ? "header" : "";
        return shown + (value_of(enabled.IsChecked()) ? " on" : " off");
    };
    struct Case {
        std::string_view label;
        UIElement target;
        QString action;
        std::vector<std::string> raised;
        std::string state;
    };
    // The cases run in order on the same controls, and each expected state includes what earlier
    // ones changed. Toggling the selected page or the checked radio button changes nothing. The
    // radio buttons and the check box have no handler here, so their effect shows in the state
    // alone.
    const std::vector<Case> table = {
        {"press Send", send, QStringLiteral("Press"), {"send"}, "Params header on"},
        {"toggle a page",
         value_of(bar.Items().GetAt(1)),
         QStringLiteral("Toggle"),
         {"page Headers"},
         "Headers header on"},
        {"press a page",
         value_of(bar.Items().GetAt(4)),
         QStringLiteral("Press"),
         {"page Auth"},
         "Auth header on"},
        {"toggle the selected page",
         value_of(bar.Items().GetAt(4)),
         QStringLiteral("Toggle"),
         {},
         "Auth header on"},
        {"toggle a radio button", in_query, QStringLiteral("Toggle"), {}, "Auth query on"},
        {"toggle the checked radio button",
         in_query,
         QStringLiteral("Toggle"),
         {},
         "Auth query on"},
        {"toggle a check box", enabled, QStringLiteral("Toggle"), {}, "Auth query off"},
        {"press a check box", enabled, QStringLiteral("Press"), {}, "Auth query on"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.label);
        events.clear();
        QWidget* view = value_of(detail::resolve<detail::Node>(c.target))->view();
        EXPECT_TRUE(do_accessible_action(view, c.action));
        EXPECT_EQ(events, c.raised);
        // No events are run between the action and this check, so the change must be in place when
        // the action returns.
        EXPECT_EQ(state(), c.state);
    }
    events.clear();
    expect_ok(send.IsEnabled(false));
    QWidget* disabled = value_of(detail::resolve<detail::Node>(send))->view();
    EXPECT_FALSE(do_accessible_action(disabled, QStringLiteral("Press")));
    // The action is also asked for directly, without regard to whether it is offered, and must
    // still raise nothing.
    QAccessible::queryAccessibleInterface(disabled)->actionInterface()->doAction(
        QStringLiteral("Press"));
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlsTest, PasswordBoxRevealsOnlyWhileHeld) {
    auto box = named<PasswordBox>("BasicPasswordBox");
    expect_ok(box.Password("s3cret"));
    auto* widget = value_of(detail::resolve<detail::PasswordBoxWidget>(box));
    EXPECT_EQ(widget->line()->echoMode(), QLineEdit::Password);
    // Press and release are sent apart, so the echo mode can be read while the button is held
    // down.
    QTest::mousePress(widget->peek_button(), Qt::LeftButton);
    EXPECT_EQ(widget->line()->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(widget->peek_button(), Qt::LeftButton);
    EXPECT_EQ(widget->line()->echoMode(), QLineEdit::Password);
    // Revealing changes how the line is drawn and must leave the stored password as it was.
    EXPECT_EQ(value_of(box.Password()), "s3cret");
}

TEST_F(ControlsTest, AutoSuggestBoxReportsWhyTheTextChanged) {
    auto row = load_as<Grid>(samples::header_row());
    expect_ok(named<StackPanel>("ParamsList").Children().Append(row));
    testing::process_events();
    auto key = value_of(row.FindNameAs<AutoSuggestBox>("Key"));
    std::vector<std::pair<AutoSuggestionBoxTextChangeReason, std::string>> seen;
    expect_ok(key.TextChanged(
        [&](const AutoSuggestBox& sender, const AutoSuggestBoxTextChangedEventArgs& args) {
            seen.emplace_back(args.reason, *sender.Text());
            // Suggestions are set for typed changes alone. Without this check the handler would
            // set the list again after a choice or a change from code.
            if (args.reason == AutoSuggestionBoxTextChangeReason::UserInput) {
                expect_ok(sender.ItemsSource({"Content-Type", "Content-Length"}));
            }
        }));
    // Typing two characters raises two events, and the handler has set the suggestions by the time
    // the list is checked.
    expect_ok(testing::type_text(key, "co"));
    EXPECT_TRUE(value_of(key.IsSuggestionListOpen()));
    // Index 1 is Content-Length. Taking it reports SuggestionChosen once, with the chosen text
    // already in the box.
    expect_ok(testing::choose_suggestion(key, 1));
    EXPECT_EQ(value_of(key.Text()), "Content-Length");
    expect_ok(key.Text("Accept"));
    using R = AutoSuggestionBoxTextChangeReason;
    EXPECT_EQ(seen, (std::vector<std::pair<R, std::string>>{{R::UserInput, "c"},
                                                            {R::UserInput, "co"},
                                                            {R::SuggestionChosen, "Content-Length"},
                                                            {R::ProgrammaticChange, "Accept"}}));
    // An empty source leaves nothing to suggest, so the list must not be open.
    expect_ok(key.ItemsSource({}));
    EXPECT_FALSE(value_of(key.IsSuggestionListOpen()));
}

// The history list in a window of its own, holding three rows.
struct ShownList {
    // Tests take this type apart with a structured binding, which goes by the order of the fields:
    // window first, then list.
    Window window = Window::Create();
    ListView list;

    ShownList() {
        auto history = load_as<Grid>(samples::history());
        expect_ok(window.Content(history));
        expect_ok(window.Activate());
        // The local handle to the history goes away with the constructor; the window's content
        // keeps the tree and this list in use.
        list = value_of(history.FindNameAs<ListView>("HistoryList"));
        for (int i = 0; i < 3; ++i) {
            expect_ok(list.Items().Append(load_as<UIElement>(samples::history_row())));
        }
        testing::process_events();
    }
};

TEST_F(ControlsTest, ListViewSelectsDoubleTapsAndReportsKeys) {
    ShownList shown;
    auto& [window, list] = shown;
    std::vector<std::string> events;
    expect_ok(list.SelectionChanged([&](const ListView& l) {
        events.push_back("select " + std::to_string(*l.SelectedIndex()));
    }));
    expect_ok(list.DoubleTapped([&](const ListView&) { events.push_back("double"); }));
    expect_ok(list.KeyDown([&](const ListView&, KeyRoutedEventArgs& args) {
        events.push_back("key " + std::to_string(static_cast<int>(args.key)));
        // Delete is marked as handled and Down is not, so Down goes on to move the selection after
        // it was recorded.
        args.handled = args.key == VirtualKey::Delete;
    }));
    // The double click selects row 1 before it is reported, giving select 1 and then double.
    expect_ok(testing::double_click_row(list, 1));
    expect_ok(testing::press_key(list, "Down"));
    expect_ok(testing::press_key(list, "Delete"));
    // Row 2 is the selected one by now, so removing it must clear the selection and report -1.
    expect_ok(list.Items().RemoveAt(2));
    EXPECT_EQ(events, (std::vector<std::string>{"select 1", "double", "key 40", "select 2",
                                                "key 46", "select -1"}));
    // Clearing the list has to drop the selection as well; row 0 is selected first so that there
    // is one to lose.
    expect_ok(list.SelectedIndex(0));
    expect_ok(list.Items().Clear());
    EXPECT_EQ(value_of(list.SelectedIndex()), -1);
    expect_ok(window.Close());
}

// A row removed without a handle is deleted while its list looks away; the list must still lay
// out and hit-test the rows that come after.
TEST_F(ControlsTest, ListViewPlacesRowsAddedAfterOthersWereDeleted) {
    ShownList shown;
    auto& [window, list] = shown;
    // Removing row 1 leaves two rows, so the one appended next has index 2, which is the row
    // double-clicked below.
    expect_ok(list.Items().RemoveAt(1));
    expect_ok(list.Items().Append(load_as<UIElement>(samples::favorite_row())));
    testing::process_events();
    int double_taps = 0;
    expect_ok(list.DoubleTapped([&](const ListView&) { ++double_taps; }));
    expect_ok(testing::double_click_row(list, 2));
    // The count shows that the click met a row, and the index checked next shows that it was the
    // new one.
    EXPECT_EQ(double_taps, 1);
    EXPECT_EQ(value_of(list.SelectedIndex()), 2);
    expect_ok(window.Close());
}

TEST_F(ControlsTest, ReadOnlyTextCanBeSelectedAndCopiedButNotEdited) {
    expect_ok(named<UIElement>("ResponsePlaceholder").Visibility(Visibility::Collapsed));
    auto body = named<TextBox>("ResponseBody");
    expect_ok(body.Visibility(Visibility::Visible));
    testing::process_events();
    EXPECT_TRUE(value_of(body.IsReadOnly()));
    expect_ok(body.Text("{\n  \"a\": 1\n}"));
    // Typing into the box reports no error, so the text compared afterwards is what proves that
    // nothing was inserted.
    expect_ok(testing::type_text(body, "typed"));
    EXPECT_EQ(value_of(body.Text()), "{\n  \"a\": 1\n}");
    // An empty clipboard rules out that the text found below was left there by another test.
    QGuiApplication::clipboard()->clear();
    expect_ok(testing::press_key(body, "Ctrl+A"));
    expect_ok(testing::press_key(body, "Ctrl+C"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "{\n  \"a\": 1\n}");
}

TEST_F(ControlsTest, AutomationNamesReachTheAccessibleWidget) {
    const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {"UrlBox", "Request URL"},
        {"MethodBox", "HTTP method"},
        {"SendButton", "Send"},
        {"BasicPasswordBox", "Password"}};
    for (const auto& [name, accessible] : table) {
        SCOPED_TRACE(name);
        auto node = value_of(detail::resolve<detail::Node>(value_of(page_.FindName(name))));
        // The name has to reach the inner widget that takes the input as well as the node's own
        // field, so both are compared.
        EXPECT_EQ(node->input_view()->accessibleName().toStdString(), accessible);
        EXPECT_EQ(node->automation_name.toStdString(), accessible);
    }
    auto node = value_of(detail::resolve<detail::Node>(named<UIElement>("SendButton")));
    EXPECT_EQ(shown_tool_tip(*node->view()), "Send request (Enter)");
}

// A tooltip comes from stored entries (URLs, error texts): whatever it looks like, Qt must show
// it as the text it is, never as markup, and a huge one only in part.
TEST_F(ControlsTest, ToolTipsShowTheirTextAsPlainText) {
    // Contains a tag pair, an image element with a path and an entity. Read as markup, these would
    // disappear or change, and the comparison would fail.
    const std::string looks_like_markup = R"(https://a.test/<b>x</b>?<img src="/etc/x.png"> &amp;)";
    // Of the 100000 characters the tooltip shows the first 4096 and then an ellipsis.
    const std::string huge(100000, 'u');
    const std::vector<std::pair<std::string, std::string>> table = {
        {looks_like_markup, looks_like_markup},
        {huge, std::string(4096, 'u') + "\u2026"},
    };
    for (const auto& [tip, shown] : table) {
        SCOPED_TRACE(tip.substr(0, 40));
        auto block =
            load_as<TextBlock>("<TextBlock " + std::string(ns) +
                               " Text=\"t\" ToolTipService.ToolTip=\"" + escape_xml(tip) + "\"/>");
        // The property keeps the full text, cut or not; shortening and escaping apply to what the
        // widget is given.
        EXPECT_EQ(value_of(block.ToolTip()), tip);
        auto node = value_of(detail::resolve<detail::Node>(block));
        EXPECT_EQ(shown_tool_tip(*node->view()), shown);
    }
    // Without a tooltip the widget's string must be truly empty, as Qt shows no tip for an empty
    // string while an empty piece of markup would count as one.
    auto plain = load_as<TextBlock>("<TextBlock " + std::string(ns) + "/>");
    EXPECT_TRUE(value_of(detail::resolve<detail::Node>(plain))->view()->toolTip().isEmpty());
}

// A list shows the tooltip of the row under the pointer itself; it must be as plain as any.
TEST_F(ControlsTest, ListRowToolTipsShowTheirTextAsPlainText) {
    ShownList shown;
    const std::string looks_like_markup = R"(<b>x</b><img src="/etc/x.png">)";
    auto row = load_as<Grid>("<Grid " + std::string(ns) + " ToolTipService.ToolTip=\"" +
                             escape_xml(looks_like_markup) + "\"><TextBlock Text=\"r\"/></Grid>");
    // Inserted at the front so that the row's widget is number 0 below.
    expect_ok(shown.list.Items().InsertAt(0, row));
    testing::process_events();
    auto* list = value_of(detail::resolve<detail::ListViewWidget>(shown.list));
    const QPoint centre = list->content()->rows()->widget_at(0)->geometry().center();
    // The event goes to the list's content and not to the row, with the row's centre as position,
    // because it is the content that looks up the row and shows its tip.
    QHelpEvent help(QEvent::ToolTip, centre, list->content()->mapToGlobal(centre));
    QCoreApplication::sendEvent(list->content(), &help);
    QTextDocument document;
    document.setHtml(QToolTip::text());
    EXPECT_EQ(document.toPlainText().toStdString(), looks_like_markup);
    // The tooltip is shared by the whole application, so it is hidden before other tests run.
    QToolTip::hideText();
}

// A label set to a megabyte of text keeps all of it, but is measured and drawn by its start:
// measuring the whole held the screen for seconds.
TEST_F(ControlsTest, AHugeLabelKeepsItsTextAndLaysOutItsStart) {
    const std::string huge(1 << 20, 'W');
    auto block = load_as<TextBlock>("<TextBlock " + std::string(ns) +
                                    " TextTrimming=\"CharacterEllipsis\"/>");
    expect_ok(block.Text(huge));
    EXPECT_EQ(value_of(block.Text()), huge);
    auto* view = value_of(detail::resolve<detail::Node>(block))->view();
    // The width of 8192 letters serves as the upper bound. Measuring all 1048576 would give 128
    // times as much, so a hint below the bound shows that just a start was measured.
    const int start_width = view->fontMetrics().horizontalAdvance(QString(8192, u'W'));
    EXPECT_GT(view->sizeHint().width(), 0);
    EXPECT_LT(view->sizeHint().width(), start_width);
}

TEST_F(ControlsTest, DeadHandlesAnswerWithAnError) {
    // Declared outside the block so that it outlives the row. A handle to a child does not keep
    // the tree alive once the handle to the root is gone.
    UIElement key;
    {
        auto row = load_as<Grid>(samples::param_row());
        key = value_of(row.FindNameAs<UIElement>("Key"));
        EXPECT_TRUE(key.IsAlive());
    }
    // Deletion is deferred, so events have to run before the element is gone.
    testing::process_events();
    EXPECT_FALSE(key.IsAlive());
    auto cast = key.As<TextBox>();
    ASSERT_FALSE(cast.has_value());
    EXPECT_EQ(cast.error().code, object_closed_code);
    auto visibility = key.Visibility();
    ASSERT_FALSE(visibility.has_value());
    EXPECT_EQ(visibility.error().code, object_closed_code);
    EXPECT_EQ(visibility.error().message, "The object has been closed.");
    // A handle that never referred to an object answers with a null reference, which callers can
    // tell from an object that was closed.
    auto empty = TextBox().Text();
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(empty.error().code, null_reference_code);
}

TEST_F(ControlsTest, ChildVectorsInsertRemoveAndOwn) {
    auto list = named<StackPanel>("ParamsList");
    auto children = list.Children();
    auto a = load_as<Grid>(samples::param_row());
    auto b = load_as<Grid>(samples::param_row());
    expect_ok(children.Append(a));
    // Inserting b in front moves a to index 1, which the checks below and the later RemoveAt(1)
    // rely on.
    expect_ok(children.InsertAt(0, b));
    EXPECT_EQ(value_of(children.Size()), 2u);
    EXPECT_EQ(value_of(children.IndexOf(a)), std::optional<std::uint32_t>(1));
    EXPECT_TRUE(value_of(children.GetAt(0)) == b);
    // An element has at most one parent, so adding a again is refused and the vector keeps its two
    // entries.
    auto twice = children.Append(a);
    ASSERT_FALSE(twice.has_value());
    EXPECT_EQ(twice.error().message, "The element already has a parent.");
    auto menu = value_of(XamlReader::Load(samples::tab_menu()));
    // The menu goes through the general detail call, which must itself refuse an object that
    // cannot be a child.
    EXPECT_EQ(detail::vector_insert_at(list, detail::VectorId::Children, 0, menu).error().code,
              invalid_argument_code);
    auto past = children.GetAt(2);
    ASSERT_FALSE(past.has_value());
    EXPECT_EQ(past.error().code, out_of_bounds_code);
    // A removed child lives on while a handle refers to it and can be put back.
    expect_ok(children.RemoveAt(1));
    testing::process_events();
    EXPECT_TRUE(a.IsAlive());
    EXPECT_EQ(value_of(children.IndexOf(a)), std::nullopt);
    expect_ok(children.Append(a));
    // Without a handle it is destroyed.
    UIElement inner = value_of(b.FindNameAs<UIElement>("Value"));
    // Dropping this handle leaves the vector as b's last holder. The handle to the inner element
    // does not count, so removing b destroys both.
    b = Grid();
    expect_ok(children.RemoveAt(0));
    testing::process_events();
    EXPECT_FALSE(inner.IsAlive());
    expect_ok(children.Clear());
    EXPECT_EQ(value_of(children.Size()), 0u);
    // Clearing follows the same rule as removing: a survives because this test still holds it.
    EXPECT_TRUE(a.IsAlive());
}

class DisabledLookTest : public PlatformTest {
  protected:
    void TearDown() override {
        // The theme outlasts a single test, so the light one is put back even when a test stopped
        // halfway through the dark pass.
        use_theme(Theme::Light);
        PlatformTest::TearDown();
    }
};

// The distance between two colours, channel by channel.
int color_distance(QColor a, QColor b) {
    // The largest difference counts, not the sum: (10, 20, 30) and (12, 50, 25) are 30 apart.
    // Alpha is left out.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Every control drawn disabled differs from the same control enabled, in both themes, and a
// disabled accent button (Send while a request runs) takes the theme's disabled fill.
TEST_F(DisabledLookTest, DisabledControlsLookDisabledInBothThemes) {
    const std::string markup = with_ns(R"(<StackPanel {ns} Spacing="8" Padding="8">
        <Button x:Name="Accent" Style="{StaticResource AccentButtonStyle}" Width="80" Height="32">
            <FontIcon Glyph="&#xE724;" FontSize="16"/>
        </Button>
        <Button x:Name="Plain"><TextBlock Text="Clear history"/></Button>
        <Button x:Name="Flat" Background="Transparent" Width="36" Height="32">
            <FontIcon Glyph="&#xE74D;" FontSize="14"/>
        </Button>
        <HyperlinkButton x:Name="Link" Content="example.com"/>
        <CheckBox x:Name="Check" IsChecked="True"/>
        <RadioButton x:Name="Radio" Content="Header" IsChecked="True"/>
        <TextBox x:Name="Text" Text="https://example.com"/>
        <PasswordBox x:Name="Password"/>
        <AutoSuggestBox x:Name="Suggest" PlaceholderText="Header"/>
        <ComboBox x:Name="Combo" SelectedIndex="0"><x:String>Bearer Token</x:String></ComboBox>
        <ComboBox x:Name="Editable" IsEditable="True" SelectedIndex="0"><x:String>GET</x:String></ComboBox>
        <SelectorBar x:Name="Bar"><SelectorBarItem x:Name="Item" Text="Params" IsSelected="True"/></SelectorBar>
        <TextBlock x:Name="Label" Text="Key"/>
    </StackPanel>)");
    // The SelectorBar itself is not listed; its item is what gets drawn and disabled. A control
    // added to the markup is tested once its name is added here.
    const std::vector<std::string_view> names = {
        "Accent",   "Plain",   "Flat",  "Link",     "Check", "Radio", "Text",
        "Password", "Suggest", "Combo", "Editable", "Item",  "Label"};
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        SCOPED_TRACE(theme == Theme::Light ? "light" : "dark");
        // The theme is chosen before the window is made and the markup loaded, so the controls are
        // built in the colours they are compared with.
        use_theme(theme);
        auto window = Window::Create();
        auto root = load_as<StackPanel>(markup);
        expect_ok(window.Content(root));
        expect_ok(window.Activate());
        testing::process_events();
        for (std::string_view name : names) {
            SCOPED_TRACE(name);
            auto element = value_of(root.FindNameAs<UIElement>(name));
            QWidget* view = value_of(detail::resolve<detail::Node>(element))->view();
            // The enabled picture has to be taken first, as the same widget is disabled right
            // after and not enabled again.
            const QImage enabled = view->grab().toImage();
            expect_ok(element.IsEnabled(false));
            // Repainting in the disabled look may wait for events, so they run before the second
            // picture is taken.
            testing::process_events();
            const QImage disabled = view->grab().toImage();
            EXPECT_NE(enabled, disabled);
            if (name == "Accent") {
                // Beside the icon: the fill, shaded by the style, nearer to the accent when
                // enabled and to the theme's disabled accent fill when disabled.
                const QPoint fill(8, view->height() / 2);
                const detail::ThemeColors& colors = detail::theme_colors();
                const QColor shown[] = {enabled.pixelColor(fill), disabled.pixelColor(fill)};
                // The test asks which of two theme colours is nearer, not for an exact match,
                // because the style shades the fill.
                EXPECT_LT(color_distance(shown[0], colors.accent),
                          color_distance(shown[0], colors.accent_disabled));
                EXPECT_LT(color_distance(shown[1], colors.accent_disabled),
                          color_distance(shown[1], colors.accent));
            }
        }
        // Closing the window and running events clears away its widgets before the theme changes
        // for the next pass.
        expect_ok(window.Close());
        testing::process_events();
    }
}

// WCAG's contrast ratio of two opaque colours.
double contrast_ratio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& color) {
        const auto channel = [](double value) {
            // Undoes the sRGB encoding of a channel between 0 and 1: dark values lie on a straight
            // line, the rest on a power curve. 0 stays 0 and 1 stays 1.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
               0.0722 * channel(color.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant. Black and
    // white give 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Highlighted characters of a text block are drawn on the match highlight where the ranges are
// and nowhere else, their text readable on it in both themes (4.5:1); a range past the cut of a
// trimmed text draws nothing.
TEST_F(DisabledLookTest, TextBlockHighlightsAreDrawnWhereTheRangesAreInBothThemes) {
    // Both blocks hold the same 24 characters. At a width of 400 the text is meant to fit, while
    // at 60 it is cut, so one range can be tried before and after the cut.
    const std::string markup = with_ns(R"(<StackPanel {ns} Padding="0">
        <TextBlock x:Name="Text" Text="aaaaaaaa needle bbbbbbbb" Width="400"
                   HorizontalAlignment="Left" TextTrimming="CharacterEllipsis"/>
        <TextBlock x:Name="Cut" Text="aaaaaaaa needle bbbbbbbb" Width="60"
                   HorizontalAlignment="Left" TextTrimming="CharacterEllipsis"/>
    </StackPanel>)");
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        SCOPED_TRACE(theme == Theme::Light ? "light" : "dark");
        use_theme(theme);
        const QColor fill = detail::theme_resource(u"TextMatchHighlightBrush").value();
        const QColor text = detail::theme_resource(u"TextFillColorPrimaryBrush").value();
        EXPECT_GE(contrast_ratio(text, fill), 4.5);
        auto window = Window::Create();
        auto root = load_as<StackPanel>(markup);
        expect_ok(window.Content(root));
        expect_ok(window.Activate());
        testing::process_events();
        const auto block = value_of(root.FindNameAs<TextBlock>("Text"));
        auto* view = value_of(detail::resolve<detail::Node>(block))->view();
        const auto cut = value_of(root.FindNameAs<TextBlock>("Cut"));
        auto* cut_view = value_of(detail::resolve<detail::Node>(cut))->view();
        // Lists the columns that contain a pixel close to the highlight colour, for the block Text
        // unless another widget is given. Scanning left to right and leaving a column at its first
        // hit gives ascending numbers without repeats, so front and back are the edges.
        const auto lit_columns = [&](QWidget* shown = nullptr) {
            const QImage image = (shown != nullptr ? shown : view)->grab().toImage();
            std::vector<int> columns;
            for (int x = 0; x < image.width(); ++x) {
                for (int y = 0; y < image.height(); ++y) {
                    if (color_distance(image.pixelColor(x, y), fill) < 8) {
                        columns.push_back(x);
                        break;
                    }
                }
            }
            return columns;
        };
        // Checked before a range is set: if the plain text already had such pixels, the later
        // checks would prove nothing.
        EXPECT_TRUE(lit_columns().empty());
        // A range is a start and a length: eight letters and a blank come first, so needle starts
        // at 9 and has 6 characters.
        const TextBlock::Range needle[] = {{9, 6}};
        expect_ok(block.TextHighlights(needle));
        EXPECT_EQ(block.TextHighlights(), (std::vector<TextBlock::Range>{{9, 6}}));
        testing::process_events();
        const std::vector<int> lit = lit_columns();
        ASSERT_FALSE(lit.empty());
        const QFontMetrics metrics = view->fontMetrics();
        // The expected edges are the widths of the text before the word and up to its end. The
        // checks allow one pixel either way for rounding.
        const int from = metrics.horizontalAdvance(QStringLiteral("aaaaaaaa "));
        const int to = metrics.horizontalAdvance(QStringLiteral("aaaaaaaa needle"));
        EXPECT_GE(lit.front(), from - 1);
        EXPECT_LE(lit.back(), to + 1);
        // Guards against a mere sliver: the lit part must span more than half the width of the
        // word.
        EXPECT_GT(lit.back() - lit.front(), (to - from) / 2);

        // Cut short, a range past the ellipsis is not drawn, one before it is; cleared, nothing
        // is.
        const TextBlock::Range tail[] = {{16, 8}};
        // Characters 16 to 23 are the trailing letters, which lie beyond the cut at this width.
        expect_ok(cut.TextHighlights(tail));
        testing::process_events();
        EXPECT_TRUE(lit_columns(cut_view).empty());
        const TextBlock::Range head[] = {{0, 2}};
        // Setting new ranges replaces the earlier ones, so now just the first two characters can
        // be lit.
        expect_ok(cut.TextHighlights(head));
        testing::process_events();
        EXPECT_FALSE(lit_columns(cut_view).empty());
        // An empty list takes the highlight away, and the block must look as it did at the start.
        expect_ok(block.TextHighlights({}));
        testing::process_events();
        EXPECT_TRUE(lit_columns().empty());
        expect_ok(window.Close());
    }
}

}  // namespace
}  // namespace quorvel::platform

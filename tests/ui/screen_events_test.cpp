/*
 * Loads the program's markup into a real window and checks that simulated keys and clicks raise
 * the events the controls promise. A shared fixture owns the window, shows the content and closes
 * it again; the derived fixtures load the request page or the main window first, or leave loading
 * to the test. Each test finds controls by name or index, attaches handlers that record into local
 * variables, acts through the platform's testing helpers and then compares the record. Handlers
 * must be attached before the action, and queued events processed where a result arrives later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup_test_support.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "screen_parts/dialog_markup.h"
#include "screen_parts/markup_loader.h"
#include "ui/request_page_markup.h"
#include "ui/row_markup.h"
#include "ui/window_markup.h"

namespace quorvel {
namespace {

namespace pt = platform::testing;
using platform::AutoSuggestionBoxTextChangeReason;
using platform::VirtualKey;

// Puts a loaded screen into a shown window, as the program does before the user can act.
class ShownScreen : public ::testing::Test {
  protected:
    // GoogleTest runs this before it builds the first fixture object, so the application is there
    // when the window_ member creates its window.
    static void SetUpTestSuite() { pt::ensure_test_application(); }

    // The ASSERT macros return from the function they stand in, which must be void. A failure here
    // leaves show() and marks the test as failed, but the caller runs on.
    void show(const platform::UIElement& content) {
        ASSERT_TRUE(window_.Content(content));
        ASSERT_TRUE(window_.AppWindow().Resize({1200, 900}));
        ASSERT_TRUE(window_.Activate());
        pt::process_events();
    }

    void TearDown() override {
        (void)window_.Close();
        // Runs whatever closing the window has queued while the fixture still exists.
        pt::process_events();
    }

    // Looks a control up by name and type. ASSERT macros cannot be used in a function that returns
    // a value, so a missing control is recorded as a failure and an empty T is returned; the
    // caller's next ASSERT on it is what should end the test.
    template <class T>
    T find(const platform::DependencyObject& root, std::string_view name) {
        auto found = root.FindNameAs<T>(name);
        EXPECT_TRUE(found) << name << ": " << found.error().message;
        return found.value_or(T{});
    }

    // GoogleTest builds a new fixture object for each test, so no window, handler or typed text
    // carries over to the next one.
    platform::Window window_ = platform::Window::Create();
};

// Gives every test a freshly loaded request page that is already shown, with page_ as the root for
// lookups by name.
class RequestPageEvents : public ShownScreen {
  protected:
    void SetUp() override {
        auto loaded = load_markup<platform::Grid>(request_page_markup());
        ASSERT_TRUE(loaded) << loaded.error().message;
        page_ = *loaded;
        show(page_);
    }

    platform::Grid page_;
};

TEST_F(RequestPageEvents, ClickOnSendRaisesClick) {
    int clicks = 0;
    const auto send = find<platform::Button>(page_, "SendButton");
    ASSERT_TRUE(send.Click([&](const platform::UIElement& sender) {
        // The sender has to compare equal to the handle the test looked up, as handlers may be
        // shared and tell controls apart by it.
        EXPECT_TRUE(sender == send);
        ++clicks;
    }));
    ASSERT_TRUE(pt::click(send));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RequestPageEvents, EnterInUrlBoxIsHandledAndEnterInBodyBoxBreaksTheLine) {
    const auto url = find<platform::TextBox>(page_, "UrlBox");
    std::vector<VirtualKey> keys;
    int changes = 0;
    ASSERT_TRUE(url.KeyDown([&](const platform::TextBox&, platform::KeyRoutedEventArgs& args) {
        keys.push_back(args.key);
        // Marking Enter as handled keeps the box from acting on it: the text stays "ab", and the
        // change count stays at 2, one for each typed letter.
        if (args.key == VirtualKey::Enter)
            args.handled = true;
    }));
    ASSERT_TRUE(url.TextChanged([&](const platform::TextBox&) { ++changes; }));
    ASSERT_TRUE(pt::type_text(url, "ab"));
    ASSERT_TRUE(pt::press_key(url, "Return"));
    EXPECT_EQ(url.Text(), "ab");
    EXPECT_EQ(changes, 2);
    ASSERT_FALSE(keys.empty());
    // The key sent as "Return" must arrive with the numeric value 13, not merely under the name
    // Enter. The check before this one keeps back() from being called on an empty vector.
    EXPECT_EQ(static_cast<int>(keys.back()), 13);

    const auto body_page = find<platform::UIElement>(page_, "BodyPage");
    // The test attaches no handler that switches pages, so it makes the page with the body box
    // visible itself before typing.
    ASSERT_TRUE(body_page.Visibility(platform::Visibility::Visible));
    const auto body = find<platform::TextBox>(page_, "BodyBox");
    ASSERT_TRUE(pt::type_text(body, "a"));
    ASSERT_TRUE(pt::press_key(body, "Return"));
    ASSERT_TRUE(pt::type_text(body, "b"));
    // The same key with no handler attached goes into the text as a single "\n".
    EXPECT_EQ(body.Text(), "a\nb");
}

TEST_F(RequestPageEvents, MethodBoxSelectsPickedItemsAndKeepsTypedMethods) {
    const auto method = find<platform::ComboBox>(page_, "MethodBox");
    std::vector<int> selections;
    ASSERT_TRUE(method.SelectionChanged([&](const platform::ComboBox& sender) {
        // -1 means that no item is selected, so a failed read is recorded as -2 and cannot pass
        // for it.
        selections.push_back(sender.SelectedIndex().value_or(-2));
    }));
    ASSERT_TRUE(pt::choose_combo_item(method, 1));
    EXPECT_EQ(method.Text(), "POST");
    ASSERT_TRUE(pt::press_key(method, "Ctrl+A"));
    ASSERT_TRUE(pt::type_text(method, "PURGE"));
    // Typing alone leaves the selection as it was: only the pick of item 1 has been reported so
    // far. Return then commits "PURGE", which is not in the list, so the index drops to -1 and the
    // record becomes 1, -1 while the typed text stays.
    EXPECT_EQ(selections, std::vector<int>{1});
    ASSERT_TRUE(pt::press_key(method, "Return"));
    EXPECT_EQ(method.SelectedIndex(), -1);
    EXPECT_EQ(method.Text(), "PURGE");
    EXPECT_EQ(selections, (std::vector<int>{1, -1}));
}

TEST_F(RequestPageEvents, SelectorBarAndRadioButtonsFollowClicks) {
    const auto tabs = find<platform::SelectorBar>(page_, "RequestTabs");
    std::vector<std::string> chosen;
    ASSERT_TRUE(tabs.SelectionChanged([&](const platform::SelectorBar& sender) {
        const auto item = sender.SelectedItem();
        // Two checks: the first that the call succeeded, the second that an item is in fact
        // selected.
        if (item && *item)
            chosen.push_back((*item)->Text().value_or("?"));
    }));
    const auto auth_item = tabs.Items().GetAt(4);
    ASSERT_TRUE(auth_item);
    ASSERT_TRUE(pt::click(*auth_item));
    EXPECT_EQ(chosen, std::vector<std::string>{"Auth"});

    // The panel lies on a page of its own, so both are made visible, and events are processed
    // before the radio buttons are clicked.
    ASSERT_TRUE(
        find<platform::UIElement>(page_, "AuthPage").Visibility(platform::Visibility::Visible));
    ASSERT_TRUE(
        find<platform::UIElement>(page_, "ApiKeyPanel").Visibility(platform::Visibility::Visible));
    pt::process_events();
    const auto in_header = find<platform::RadioButton>(page_, "ApiKeyInHeader");
    const auto in_query = find<platform::RadioButton>(page_, "ApiKeyInQuery");
    ASSERT_TRUE(pt::click(in_query));
    EXPECT_EQ(in_query.IsChecked(), true);
    // Only the query button was clicked; the header button has to give up its check by itself
    // because the two exclude each other.
    EXPECT_EQ(in_header.IsChecked(), false);
}

TEST_F(RequestPageEvents, RowsAddedToAListTakeInputAndSuggestions) {
    ASSERT_TRUE(
        find<platform::UIElement>(page_, "HeadersPage").Visibility(platform::Visibility::Visible));
    const auto list = find<platform::StackPanel>(page_, "HeadersList");
    // The row is loaded from its own markup and appended to the list at run time. Its controls are
    // therefore looked up from the row and not from page_.
    auto row = load_markup<platform::Grid>(key_value_row_markup(headers_row));
    ASSERT_TRUE(row) << row.error().message;
    ASSERT_TRUE(list.Children().Append(*row));
    pt::process_events();

    const auto key = find<platform::AutoSuggestBox>(*row, "Key");
    std::vector<AutoSuggestionBoxTextChangeReason> reasons;
    ASSERT_TRUE(key.TextChanged([&](const platform::AutoSuggestBox& sender,
                                    const platform::AutoSuggestBoxTextChangedEventArgs& args) {
        reasons.push_back(args.reason);
        // Suggestions are supplied only for typed text. Choosing one changes the text as well and
        // raises this event again with the reason SuggestionChosen, which must not refill the
        // list.
        if (args.reason == AutoSuggestionBoxTextChangeReason::UserInput) {
            EXPECT_TRUE(sender.ItemsSource({"Content-Type", "Cookie"}));
        }
    }));
    ASSERT_TRUE(pt::type_text(key, "co"));
    EXPECT_EQ(key.IsSuggestionListOpen(), true);
    // Index 1 is the second of the two supplied suggestions, "Cookie", and it replaces the typed
    // "co" completely.
    ASSERT_TRUE(pt::choose_suggestion(key, 1));
    EXPECT_EQ(key.Text(), "Cookie");
    ASSERT_FALSE(reasons.empty());
    EXPECT_EQ(reasons.front(), AutoSuggestionBoxTextChangeReason::UserInput);
    EXPECT_EQ(reasons.back(), AutoSuggestionBoxTextChangeReason::SuggestionChosen);

    const auto enabled = find<platform::CheckBox>(*row, "Enabled");
    ASSERT_TRUE(pt::click(enabled));
    EXPECT_EQ(enabled.IsChecked(), false);

    const auto remove = find<platform::Button>(*row, "Remove");
    int removes = 0;
    ASSERT_TRUE(remove.Click([&](const platform::UIElement& sender) {
        if (sender == remove)
            ++removes;
    }));
    ASSERT_TRUE(pt::click(remove));
    EXPECT_EQ(removes, 1);
}

class MainWindowEvents : public ShownScreen {};

TEST_F(MainWindowEvents, ShortcutsAndTabMenuRaiseTheirItemsClicks) {
    auto root = load_markup<platform::Grid>(main_window_markup());
    ASSERT_TRUE(root) << root.error().message;
    show(*root);
    const auto bar = find<platform::MenuBar>(*root, "MainMenu");
    // Finds a menu item by menu and position. Failures are recorded and give an empty item, so the
    // ASSERT on Click in the loop below reports them too.
    const auto item_of = [&](std::uint32_t menu, std::uint32_t index) {
        const auto menu_item = bar.Items().GetAt(menu);
        EXPECT_TRUE(menu_item);
        return testing::item_as<platform::MenuFlyoutItem>(
                   menu_item.value_or(platform::MenuBarItem{}).Items(), index)
            .value_or(platform::MenuFlyoutItem{});
    };
    std::vector<std::string> clicked;
    // The positions match the four shortcuts pressed below in the same order: 0,0 is Ctrl+T, 0,1
    // is Ctrl+D, 0,3 is Ctrl+W and 1,0 is F1. The first pair spells out its type so that the plain
    // braces after it can follow.
    for (const auto& [menu_index, item_index] : {std::pair{0u, 0u}, {0u, 1u}, {0u, 3u}, {1u, 0u}}) {
        const auto item = item_of(menu_index, item_index);
        // Captures only the vector, which outlives the loop; the item itself is gone after each
        // turn, so the text is read from the sender.
        ASSERT_TRUE(item.Click([&clicked](const platform::UIElement& sender) {
            const auto clicked_item = sender.As<platform::MenuFlyoutItem>();
            clicked.push_back(clicked_item ? clicked_item->Text().value_or("?") : "?");
        }));
    }
    // The keys go to the window and not to a control, so the menu items' shortcuts must work
    // wherever the focus is.
    for (const auto key : {"Ctrl+T", "Ctrl+D", "Ctrl+W", "F1"}) {
        ASSERT_TRUE(pt::press_window_key(window_, key)) << key;
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"New request", "Duplicate request",
                                                 "Close request", "Help"}));

    // A request tab as the program builds it: header, page and context menu on one item.
    const auto tabs = find<platform::TabView>(*root, "Tabs");
    auto header = load_markup<platform::UIElement>(tab_header_markup());
    auto page = load_markup<platform::Grid>(request_page_markup());
    auto menu = load_markup<platform::MenuFlyout>(tab_menu_markup());
    // All three results are checked before any of them is dereferenced.
    ASSERT_TRUE(header && page && menu);
    const auto item = platform::TabViewItem::Create();
    ASSERT_TRUE(item.Header(*header));
    ASSERT_TRUE(item.Content(*page));
    ASSERT_TRUE(item.ContextFlyout(*menu));
    ASSERT_TRUE(tabs.TabItems().Append(item));
    pt::process_events();

    int openings = 0;
    ASSERT_TRUE(menu->Opening([&](const platform::MenuFlyout&) { ++openings; }));
    const auto close_others = testing::item_as<platform::MenuFlyoutItem>(menu->Items(), 4);
    ASSERT_TRUE(close_others);
    int close_clicks = 0;
    ASSERT_TRUE(close_others->Click([&](const platform::UIElement&) { ++close_clicks; }));
    // The menu must announce its opening exactly once, and its item is clicked only after that,
    // while the menu is open.
    ASSERT_TRUE(pt::right_click_tab(tabs, 0));
    EXPECT_EQ(openings, 1);
    ASSERT_TRUE(pt::click(*close_others));
    EXPECT_EQ(close_clicks, 1);
    // Closes menus that are still open while the counters their handlers refer to exist.
    pt::close_open_menus();
}

// Shows the main window first, because a dialog is tied to the XamlRoot of a window that has
// content.
class DialogEvents : public ShownScreen {
  protected:
    void SetUp() override {
        auto host = load_markup<platform::Grid>(main_window_markup());
        ASSERT_TRUE(host) << host.error().message;
        host_ = *host;
        show(host_);
    }

    // Loads a dialog and ties it to the window, but does not show it, so that the test can attach
    // its handlers before calling ShowAsync.
    platform::ContentDialog open(const std::string& markup) {
        auto dialog = load_markup<platform::ContentDialog>(markup);
        EXPECT_TRUE(dialog) << dialog.error().message;
        if (!dialog)
            return {};
        const auto root = window_.XamlRoot();
        EXPECT_TRUE(root && dialog->XamlRoot(*root));
        return *dialog;
    }

    platform::Grid host_;
};

TEST_F(DialogEvents, PromptStaysOpenWhenCancelledAndEnterPressesPrimary) {
    const auto dialog = open(dialog_markup("Save to favorites", "Save", name_prompt_body));
    const auto input = find<platform::TextBox>(dialog, "Input");
    int opened = 0;
    std::vector<std::string> submitted;
    // Selecting the whole text on opening is what lets the typed "Mine" replace the proposed "GET"
    // instead of being added to it.
    ASSERT_TRUE(dialog.Opened([&](const platform::ContentDialog&) {
        ++opened;
        EXPECT_TRUE(input.SelectAll());
        EXPECT_TRUE(input.Focus(platform::FocusState::Programmatic));
    }));
    ASSERT_TRUE(dialog.PrimaryButtonClick([&](const platform::ContentDialog& sender,
                                              platform::ContentDialogButtonClickEventArgs& args) {
        submitted.push_back(input.Text().value_or("?"));
        // The first press is refused and the second let through. The click on the button records
        // "Mine", sets cancel and shows the error with the dialog still open; Return then records
        // "Mine" again and the dialog closes.
        if (submitted.size() == 1) {
            args.cancel = true;
            const auto error = sender.FindNameAs<platform::TextBlock>("DialogError");
            EXPECT_TRUE(error && error->Text("Name taken") &&
                        error->Visibility(platform::Visibility::Visible));
        }
    }));
    ASSERT_TRUE(input.Text("GET"));
    ASSERT_TRUE(dialog.ShowAsync());
    // Opened is raised from the event loop, so the count is read only after events have been
    // processed.
    pt::process_events();
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(pt::type_text(input, "Mine"));  // replaces the selected proposal
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    EXPECT_EQ(dialog.IsOpen(), true);
    EXPECT_EQ(find<platform::TextBlock>(dialog, "DialogError").Visibility(),
              platform::Visibility::Visible);
    ASSERT_TRUE(pt::press_key(input, "Return"));
    pt::process_events();
    EXPECT_EQ(submitted, (std::vector<std::string>{"Mine", "Mine"}));
    EXPECT_FALSE(dialog.IsOpen().value_or(false));
}

TEST_F(DialogEvents, AboutLinkClicksAndOkCloses) {
    const auto dialog = open(about_dialog_markup("https://quorvel.example/"));
    const auto website = find<platform::HyperlinkButton>(dialog, "Website");
    int clicks = 0;
    ASSERT_TRUE(website.Click([&](const platform::UIElement&) { ++clicks; }));
    ASSERT_TRUE(dialog.ShowAsync());
    pt::process_events();
    const auto shown = pt::open_dialog(window_);
    // Checks both that the query worked and that a dialog is open, as the comparison below
    // dereferences twice.
    ASSERT_TRUE(shown && *shown);
    EXPECT_TRUE(**shown == dialog);
    ASSERT_TRUE(pt::click(website));
    EXPECT_EQ(clicks, 1);
    // Following the link must not count as an answer: only the Close button ends the dialog.
    EXPECT_EQ(dialog.IsOpen(), true);
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Close));
    pt::process_events();
    EXPECT_FALSE(dialog.IsOpen().value_or(false));
}

}  // namespace
}  // namespace quorvel

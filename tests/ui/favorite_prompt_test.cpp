/*
 * Drives the prompt that saves a tab's request as a favorite, using simulated clicks and keys, and
 * checks the outcome in the dialog and in favorites.json. A test fills the tab, opens the prompt
 * from the tab's own button, keeps or edits the proposed name, then saves or cancels. Events are
 * processed before a prompt is expected to be closed. Stored entries are compared with the request
 * read back from the same tab, so the tests need no second description of a whole request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error_output.h"
#include "main_window_fixture.h"
#include "request_pages.h"
#include "storage/favorites_file.h"
#include "ui/request_tab_page.h"
#include "ui/send_command.h"
#include "ui/tab_loading.h"

namespace quorvel::testing {
namespace {

// The helpers that return a value cannot use ASSERT macros, which need a void function. They
// record a failure with EXPECT and hand back a default object, so the test goes on and its own
// checks fail as well.
class FavoritePrompt : public MainWindowTest {
  protected:
    // Clicks the tab's favorite button; the prompt that opened.
    static platform::ContentDialog open_prompt(const RequestTab& t) {
        const auto button = t.tab_item.Content()->FindNameAs<platform::Button>("FavoriteButton");
        EXPECT_TRUE(button);
        EXPECT_TRUE(pt::click(button.value_or(platform::Button{})));
        // The answer has two layers: the call can fail, or it can succeed with no dialog open.
        // Both are tested before the double dereference.
        const auto shown = pt::open_dialog(window());
        EXPECT_TRUE(shown && *shown);
        return shown && *shown ? **shown : platform::ContentDialog{};
    }

    static platform::TextBox input_of(const platform::ContentDialog& dialog) {
        const auto input = dialog.FindNameAs<platform::TextBox>("Input");
        EXPECT_TRUE(input);
        return input.value_or(platform::TextBox{});
    }

    static platform::TextBlock error_line_of(const platform::ContentDialog& dialog) {
        const auto line = dialog.FindNameAs<platform::TextBlock>("DialogError");
        EXPECT_TRUE(line);
        return line.value_or(platform::TextBlock{});
    }

    // Clears the box first, because typing alone would add to the old address. An empty url stops
    // after the clearing. A failed ASSERT here leaves only this helper, not the test that called
    // it.
    static void set_url(const RequestTab& t, std::string_view url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::press_key(t.url_box, "Delete"));
        if (!url.empty()) {
            ASSERT_TRUE(pt::type_text(t.url_box, url));
        }
    }

    // Reads the list through the storage code, so a test sees what was really stored and not what
    // the dialog holds.
    static std::vector<Favorite> favorites() {
        auto listed = list_favorites();
        EXPECT_TRUE(listed) << listed.error().message;
        return listed.value_or(std::vector<Favorite>{});
    }

    static HistoryEntry request_of(const RequestTab& t) {
        auto entry = read_tab_request(t);
        EXPECT_TRUE(entry);
        return entry.value_or(HistoryEntry{});
    }
};

TEST_F(FavoritePrompt, ProposesMethodAndUrlSelectedWholeAndCancelSavesNothing) {
    struct Case {
        std::uint32_t method;
        std::string url;
        std::string proposed;
    };
    for (const Case& c : {Case{1, "  http://api.test/a b  ", "POST http://api.test/a b"},
                          Case{1, "", "POST"}, Case{5, "\t/relative ", "HEAD /relative"}}) {
        SCOPED_TRACE(c.proposed);
        ASSERT_TRUE(pt::choose_combo_item(tab()->method_box, c.method));
        set_url(*tab(), c.url);
        const platform::ContentDialog prompt = open_prompt(*tab());
        EXPECT_EQ(prompt.Title(), "Save to favorites");
        EXPECT_EQ(prompt.PrimaryButtonText(), "Save");
        EXPECT_EQ(prompt.CloseButtonText(), "Cancel");
        const platform::TextBox input = input_of(prompt);
        EXPECT_EQ(input.Text(), c.proposed);
        EXPECT_EQ(input.Header(), "Name");
        pt::process_events();  // the dialog's window becomes the active one
        const auto focused = pt::focused_element();
        ASSERT_TRUE(focused && *focused);
        EXPECT_TRUE(**focused == input);
        EXPECT_EQ(error_line_of(prompt).Visibility(), platform::Visibility::Collapsed);
        // The whole proposal is selected: typing replaces it.
        ASSERT_TRUE(pt::type_text(input, "Z"));
        EXPECT_EQ(input.Text(), "Z");
        ASSERT_TRUE(pt::click_dialog_button(prompt, pt::DialogButton::Close));
        pt::process_events();
        // IsOpen can answer with an error instead of a value; that counts as closed here.
        EXPECT_FALSE(prompt.IsOpen().value_or(false));
    }
    // Checked after all three cancelled prompts: the file is not even created.
    EXPECT_FALSE(std::filesystem::exists(data_file("favorites.json")));
}

TEST_F(FavoritePrompt, SaveStoresTheTabUnderTheTypedNameAndReplacesTheSameName) {
    ASSERT_TRUE(show_request_page(*tab(), "Auth"));
    ASSERT_TRUE(pt::choose_combo_item(tab()->auth_type_box, 2));
    // A recognisable token is put into the tab so that the end of the test can search the stored
    // file for it.
    ASSERT_TRUE(pt::type_text(tab()->bearer_token_box, "bearer-secret-42"));
    struct Case {
        std::string url;
        std::string typed;  // empty: the field is cleared
        std::string saved;
    };
    // Four saves with three distinct names. Markup characters must survive in a name, a cleared
    // field falls back to the proposal, and outer blanks are trimmed, so "  spaced name\t" and
    // "spaced name" are the same favorite.
    for (const Case& c : {Case{"https://one.test", R"(a "quoted" & <angled> 'name')",
                               R"(a "quoted" & <angled> 'name')"},
                          Case{"https://two.test", "", "GET https://two.test"},
                          Case{"https://three.test", "  spaced name\t", "spaced name"},
                          Case{"https://four.test", "spaced name", "spaced name"}}) {
        SCOPED_TRACE(c.saved);
        set_url(*tab(), c.url);
        const platform::ContentDialog prompt = open_prompt(*tab());
        const platform::TextBox input = input_of(prompt);
        // One Delete empties the field because the prompt opens with the whole proposal selected.
        ASSERT_TRUE(pt::press_key(input, "Delete"));
        if (!c.typed.empty()) {
            ASSERT_TRUE(pt::type_text(input, c.typed));
        }
        ASSERT_TRUE(pt::press_key(input, "Return"));  // Save is the default button
        pt::process_events();
        EXPECT_FALSE(prompt.IsOpen().value_or(false));
        const std::vector<Favorite> saved = favorites();
        ASSERT_FALSE(saved.empty());
        // The favorite just saved is expected at the front of the list.
        EXPECT_EQ(saved.front().name, c.saved);
        HistoryEntry expected = request_of(*tab());
        // The time of saving cannot be predicted, so it is copied over and the comparison covers
        // the other fields.
        expected.timestamp = saved.front().entry.timestamp;
        EXPECT_EQ(saved.front().entry, expected);
    }
    std::vector<std::string> names;
    for (const Favorite& f : favorites()) {
        names.push_back(f.name + " " + f.entry.url);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "spaced name https://four.test", "GET https://two.test https://two.test",
                         R"(a "quoted" & <angled> 'name' https://one.test)"}));
    // The raw text is searched, so the token would be found under whatever key it was written.
    const std::string file = file_text(data_file("favorites.json"));
    EXPECT_EQ(file.find("bearer-secret-42"), std::string::npos) << file;
}

TEST_F(FavoritePrompt, DamagedFileKeepsThePromptOpenWithTheMessage) {
    // An output stream does not create missing folders, so the data folder has to exist before the
    // file is written.
    std::filesystem::create_directories(data_file(""));
    // Well-formed JSON of the wrong shape, an object where a list is expected.
    const std::string damaged = R"({"name": "not a list"})";
    std::ofstream(data_file("favorites.json")) << damaged;
    // The error from reading the file directly is the reference for the text the dialog must show.
    const auto listed = list_favorites();
    ASSERT_FALSE(listed);

    const platform::ContentDialog prompt = open_prompt(*tab());
    const std::string written = program_errors([&] {
        ASSERT_TRUE(pt::click_dialog_button(prompt, pt::DialogButton::Primary));
        pt::process_events();
    });
    // The dialog can show this failure itself, so nothing may go to stderr.
    EXPECT_EQ(written, "");
    EXPECT_EQ(prompt.IsOpen(), true);
    const platform::TextBlock error_line = error_line_of(prompt);
    EXPECT_EQ(error_line.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(error_line.Text(), listed.error().message);
    EXPECT_TRUE(
        listed.error().message.starts_with(data_file("favorites.json").string() + " is damaged: "))
        << listed.error().message;
    // Pressed again, it stays open with the same line; Cancel then closes without saving.
    ASSERT_TRUE(pt::press_key(input_of(prompt), "Return"));
    EXPECT_EQ(prompt.IsOpen(), true);
    EXPECT_EQ(error_line.Text(), listed.error().message);
    ASSERT_TRUE(pt::click_dialog_button(prompt, pt::DialogButton::Close));
    pt::process_events();
    EXPECT_FALSE(prompt.IsOpen().value_or(false));
    // The failed saves must leave the file's content untouched, so the user can still repair it.
    EXPECT_EQ(file_text(data_file("favorites.json")), damaged);
}

// The prompt keeps the tab's id only: what Save stores is the tab as it is then, here after a
// request from the history window was loaded into it while the prompt was open (into it, as it
// held only what was loaded before).
TEST_F(FavoritePrompt, SaveStoresTheTabAsItIsWhenSaveIsPressed) {
    HistoryEntry before;
    before.method = "GET";
    before.url = "https://before.test/";
    before.body_type = "None";
    ASSERT_TRUE(load_request_into_tab(before));
    const platform::ContentDialog prompt = open_prompt(*tab());
    EXPECT_EQ(input_of(prompt).Text(), "GET https://before.test/");
    HistoryEntry loaded;
    loaded.method = "PUT";
    loaded.url = "https://after.test/items";
    loaded.headers = {{"X-Mode", "late", false}};
    loaded.body_type = "None";
    ASSERT_TRUE(load_request_into_tab(loaded));
    ASSERT_TRUE(pt::click_dialog_button(prompt, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_FALSE(prompt.IsOpen().value_or(false));
    const std::vector<Favorite> saved = favorites();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().name, "GET https://before.test/");  // as proposed
    HistoryEntry expected = request_of(*tab());
    expected.timestamp = saved.front().entry.timestamp;
    EXPECT_EQ(saved.front().entry, expected);
    // The comparison above only proves that file and tab agree. These literals prove that the
    // second request had reached the tab, although the favorite's name still speaks of the first.
    EXPECT_EQ(saved.front().entry.url, "https://after.test/items");
    EXPECT_EQ(saved.front().entry.method, "PUT");
}

TEST_F(FavoritePrompt, TabClosedWhileThePromptIsOpenSavesNothing) {
    // With a second tab open, closing the first does not close the last one. The first is then
    // selected again before its prompt is opened.
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    const SharedTab first = tabs_in_order().front();
    ASSERT_TRUE(tab_view().SelectedItem(first->tab_item));
    const platform::ContentDialog prompt = open_prompt(*first);
    ASSERT_TRUE(close_request_tab(first->tab_id));
    // Return presses Save for a tab that no longer exists. Unlike with a damaged file, the prompt
    // closes, and nothing is written.
    ASSERT_TRUE(pt::press_key(input_of(prompt), "Return"));
    pt::process_events();
    EXPECT_FALSE(prompt.IsOpen().value_or(false));
    EXPECT_FALSE(std::filesystem::exists(data_file("favorites.json")));
}

}  // namespace
}  // namespace quorvel::testing

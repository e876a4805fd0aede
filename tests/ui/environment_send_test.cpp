// Sending with references to variables: resolved from the active environment when Send is
// pressed, refused naming every unknown one, and stored as typed.
#include <gtest/gtest.h>

#include <string>

#include "../request/test_servers.h"
#include "main_window_fixture.h"
#include "platform/clipboard.h"
#include "records/record_json.h"
#include "secrets/at_rest_codec.h"
#include "storage/environments_file.h"
#include "ui/menu_commands.h"
#include "window_menu.h"

namespace quorvel::testing {
namespace {

using testing_support::httpbin_server;

// The tests search for this text in the response, the history, the status card and the favorites
// file, so it must be unlike anything else that could appear there.
constexpr std::string_view secret_token = "t0ken-only-the-server-sees";

// The environments are stored before the window exists, so the window loads them from the file as
// it would at a normal start. Tests then type references and compare three places: what the server
// received, what the card shows and what was written to disk.
class EnvironmentSend : public MainWindowTest {
  protected:
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
    }

    void before_window() override {
        Environments environments;
        // base is defined twice on purpose. The global one points to port 1, the one in Staging to
        // the test server, so a send that gets an answer proves that the active environment wins.
        // path exists only here and shows the fallback to the globals.
        environments.globals = {{"base", "http://127.0.0.1:1"}, {"path", "anything"}};
        Variable token{"token", std::string(secret_token)};
        token.secret = true;
        environments.environments.push_back(
            {"Staging", {{"base", httpbin_server().url("")}, token}});
        // Without a value no environment is active and only the globals count.
        environments.active = active_;
        const Status stored = store_environments(environments);
        ASSERT_TRUE(stored) << stored.error().message;
    }

    static void type_url(const RequestTab& t, std::string_view url) {
        // Selecting all first lets a test call this again on the same tab and replace the earlier
        // address.
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
    }

    static void use_bearer(const RequestTab& t, std::string_view token) {
        // Index 2 is the Bearer entry; the position has to follow the order of the items in the
        // box.
        ASSERT_TRUE(t.auth_type_box.SelectedIndex(2));
        ASSERT_TRUE(t.bearer_token_box.Text(token));
    }

    static std::string body_text(const RequestTab& t) {
        return t.response_body.Text().value_or("?");
    }

    // before_window reads this, so a derived fixture has to change it in its constructor; a change
    // in the test body comes too late.
    std::optional<std::string> active_ = "Staging";
};

TEST_F(EnvironmentSend, ReferencesAreSentResolvedAndStoredAsTyped) {
    const SharedTab t = tab();
    // Three forms in one address: a name with spaces inside the braces, a plain name, and
    // $timestamp, which neither the globals nor Staging define.
    type_url(*t, "{{ base }}/{{path}}?id={{$timestamp}}");
    use_bearer(*t, "{{token}}");
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));

    const std::string echo = body_text(*t);
    EXPECT_NE(echo.find("\"Authorization\": \"Bearer " + std::string(secret_token) + "\""),
              std::string::npos)
        << echo;
    // The comparison stops after id= because the timestamp differs from run to run.
    EXPECT_NE(echo.find("\"url\": \"" + httpbin_server().url("/anything?id=")), std::string::npos)
        << echo;

    const auto lines = history_lines();
    ASSERT_EQ(lines.size(), 1u);
    // The raw line is searched before it is decoded, so the secret must be missing from the file
    // itself and not just from the entry read back.
    EXPECT_EQ(lines[0].find(secret_token), std::string::npos) << lines[0];
    const auto entry = read_history_entry(lines[0], at_rest_secret_codec());
    ASSERT_TRUE(entry) << entry.error().message;
    // The reference is kept letter for letter, including the spaces inside the first braces.
    EXPECT_EQ(entry->url, "{{ base }}/{{path}}?id={{$timestamp}}");
    EXPECT_EQ(entry->auth.token, "{{token}}");
    EXPECT_EQ(entry->environment, "Staging");
    EXPECT_EQ(entry->status, 200);
    EXPECT_TRUE(lines[0].ends_with(",\"environment\":\"Staging\"}")) << lines[0];

    // The card shows where the request went; a secret in it is masked.
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"" + httpbin_server().url("/anything?id=")), std::string::npos)
        << status;
    EXPECT_EQ(status.find(secret_token), std::string::npos) << status;
}

TEST_F(EnvironmentSend, ASecretInTheUrlIsMaskedWhereTheCardShowsIt) {
    const SharedTab t = tab();
    type_url(*t, "{{base}}/anything/{{token}}");
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    // The server must get the real token; the masking below concerns only what the card shows.
    EXPECT_NE(body_text(*t).find("/anything/" + std::string(secret_token)), std::string::npos);
    const std::string status = dump(t->status_host);
    // Six bullets stand for a token of 26 characters, so the card does not give away its length
    // either.
    EXPECT_NE(status.find(httpbin_server().url("/anything/\u2022\u2022\u2022\u2022\u2022\u2022")),
              std::string::npos)
        << status;
    EXPECT_EQ(status.find(secret_token), std::string::npos) << status;
}

TEST_F(EnvironmentSend, UnknownVariablesRefuseTheSendNamingEachOnce) {
    const SharedTab t = tab();
    // host appears twice but is to be named once, and base is known and not named at all. The
    // names come in the order of the address, followed by the one from the bearer token.
    type_url(*t, "{{base}}/{{host}}/{{port}}/{{host}}");
    use_bearer(*t, "{{bearer}}");
    ASSERT_TRUE(pt::click(t->send_button));
    // There is no wait after the click: the refusal is complete when the click returns, with the
    // tab neither busy nor its Send button disabled.
    EXPECT_EQ(t->busy.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->send_button.IsEnabled(), true);
    EXPECT_EQ(body_text(*t),
              "Could not send request:\n\n"
              "Unknown variables: {{host}}, {{port}}, {{bearer}} (environment: Staging).");
    EXPECT_NE(dump(t->status_host).find("Text=\"Error\""), std::string::npos);
    // Pending events run first, so that a history entry written a turn later would be caught too.
    pt::process_events();
    EXPECT_TRUE(history_lines().empty());
}

TEST_F(EnvironmentSend, ReferencesAreResolvedBeforeTheMethodIsChecked) {
    const SharedTab t = tab();
    type_url(*t, "{{nowhere}}");
    ASSERT_TRUE(pt::press_key(t->method_box, "Ctrl+A"));
    // The method with a space in it would be refused as well. Since the message names only the
    // variable, the references must have been resolved first.
    ASSERT_TRUE(pt::type_text(t->method_box, "GET X"));
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    EXPECT_EQ(body_text(*t),
              "Could not send request:\n\nUnknown variables: {{nowhere}} (environment: Staging).");
}

// A copied command sends what Send would: references resolved. A secret variable's value goes
// onto the clipboard only through the item that says so.
TEST_F(EnvironmentSend, CopyAsCurlResolvesAndWritesASecretVariableOnlyWhenAsked) {
    const SharedTab t = tab();
    type_url(*t, "{{base}}/{{path}}");
    ASSERT_TRUE(platform::set_clipboard_text("kept"));
    ASSERT_TRUE(choose_window_menu(MenuCommand::CopyAsCurlCommand));
    EXPECT_EQ(platform::clipboard_text(),
              "curl " + httpbin_server().url("") + "/anything \\\n  -L");

    use_bearer(*t, "{{token}}");
    ASSERT_TRUE(platform::set_clipboard_text("kept"));
    ASSERT_TRUE(choose_window_menu(MenuCommand::CopyAsCurlCommand));
    // Unlike a token typed into the tab, which is copied as a shell variable, a secret variable
    // stops the plain copy altogether. The clipboard keeps its text and the note names the item to
    // use instead.
    EXPECT_EQ(platform::clipboard_text(), "kept");
    EXPECT_EQ(t->import_note.Text().value_or(""),
              "The request uses a secret variable; \"Copy as curl command with secrets\" writes "
              "it into the command.");
    ASSERT_TRUE(choose_window_menu(MenuCommand::CopyAsCurlCommandWithSecrets));
    EXPECT_NE(platform::clipboard_text().value_or("").find(secret_token), std::string::npos);
}

TEST_F(EnvironmentSend, AFavoriteKeepsTheReferencesAndNoSecret) {
    const SharedTab t = tab();
    type_url(*t, "{{base}}/anything");
    use_bearer(*t, "{{token}}");
    const auto button = t->tab_item.Content()->FindNameAs<platform::Button>("FavoriteButton");
    ASSERT_TRUE(button);
    ASSERT_TRUE(pt::click(*button));
    const auto prompt = pt::open_dialog(window());
    ASSERT_TRUE(prompt && *prompt);
    // The prompt is accepted with the name it suggests.
    ASSERT_TRUE(pt::click_dialog_button(**prompt, pt::DialogButton::Primary));
    pt::process_events();
    const std::string text = file_text(data_file("favorites.json"));
    EXPECT_NE(text.find("\"url\": \"{{base}}/anything\""), std::string::npos) << text;
    // The favorite holds only the reference, so neither the text of the file nor the decoded entry
    // has the token's value.
    EXPECT_EQ(text.find(secret_token), std::string::npos) << text;
    const auto favorites = read_favorites(text, at_rest_secret_codec());
    ASSERT_TRUE(favorites) << favorites.error().message;
    ASSERT_EQ(favorites->size(), 1u);
    EXPECT_EQ(favorites->front().entry.auth.token, "{{token}}");
}

class NoEnvironmentSend : public EnvironmentSend {
  protected:
    // The base part is already constructed here, so this clears the "Staging" default before
    // before_window stores the environments.
    NoEnvironmentSend() { active_.reset(); }
};

TEST_F(NoEnvironmentSend, OnlyGlobalsApplyAndTheEntryNamesNoEnvironment) {
    const SharedTab t = tab();
    type_url(*t, "{{base}}/{{token}}");
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    // token is defined only in Staging, so it is unknown here, while base is found in the globals
    // and is not named. The send is refused before anything goes to port 1.
    EXPECT_EQ(body_text(*t),
              "Could not send request:\n\nUnknown variables: {{token}} (no environment).");

    // The server's address is written out because the global base does not lead to it; path still
    // comes from the globals.
    type_url(*t, httpbin_server().url("/{{path}}"));
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    const auto lines = history_lines();
    // One line for two sends: the refused one left no entry.
    ASSERT_EQ(lines.size(), 1u);
    // The key is left out entirely when no environment is active.
    EXPECT_EQ(lines[0].find("\"environment\""), std::string::npos) << lines[0];
    EXPECT_NE(body_text(*t).find("/anything"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing

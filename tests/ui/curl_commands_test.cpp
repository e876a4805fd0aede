// curl commands in the real main window: pasted into the URL box or the import dialog they
// fill tabs, Ctrl+Z takes the tab back, and the copy items put a command on the clipboard.
#include <gtest/gtest.h>

#include <string>

#include "../request/test_servers.h"
#include "main_window_fixture.h"
#include "platform/clipboard.h"
#include "ui/menu_commands.h"
#include "ui/send_command.h"
#include "window_menu.h"

namespace quorvel::testing {
namespace {

using testing_support::raw_server;

// The helpers work on the controls of a real tab: a test pastes through the URL box and reads the
// whole request back with request_in, so a field that the command should have cleared or left
// alone shows up as well as one it set.
class CurlCommands : public MainWindowTest {
  protected:
    // This hides the base class's function of the same name, so the base setup has to be called by
    // hand. A port of 0 means the server did not start, and its error text goes into the failure.
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
    }

    // Puts the text on the clipboard and presses Ctrl+V in the URL box, as a user pastes.
    static void paste_into_url_box(const RequestTab& t, std::string_view text) {
        // A failed ASSERT leaves only this helper; the calling test runs on and fails at its own
        // checks.
        ASSERT_TRUE(platform::set_clipboard_text(text));
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+V"));
        pt::process_events();
    }

    // ASSERT needs a void function, so a failed read is reported with EXPECT and an empty entry is
    // returned for the caller to compare.
    static HistoryEntry request_in(const RequestTab& t) {
        auto entry = read_tab_request(t);
        EXPECT_TRUE(entry.has_value());
        return entry.value_or(HistoryEntry{});
    }

    // Visibility is checked before the text, so a note that is hidden but still holds an old
    // message counts as hidden. "?" stands for a text that could not be read.
    static std::string note(const RequestTab& t) {
        if (t.import_note.Visibility() != platform::Visibility::Visible) {
            return "(hidden)";
        }
        return t.import_note.Text().value_or("?");
    }
};

TEST_F(CurlCommands, PasteIntoTheUrlBoxFillsTheTabAndCtrlZTakesItBack) {
    const SharedTab t = tab();
    ASSERT_TRUE(pt::type_text(t->url_box, "http://before.test/"));
    // Leading spaces and backslash line breaks are part of the case: the command must be
    // recognised and read across all four lines.
    paste_into_url_box(*t,
                       "  curl -X PUT 'http://h.test/items?id=7' \\\n"
                       "    -H 'Accept: application/json' -H 'Content-Type: application/json' \\\n"
                       "    -u 'ann:pw' -b 'sid=1' --data-raw '{\"a\":1}' \\\n"
                       "    --resolve api:443:10.0.0.1 --capath certs");
    HistoryEntry filled = request_in(*t);
    EXPECT_EQ(filled.method, "PUT");
    EXPECT_EQ(filled.url, "http://h.test/items?id=7");
    // Only Accept stays a header. Content-Type turns into the body type JSON, -b into the cookie
    // list, and -u 'ann:pw' is split at the colon into Basic user name and password.
    EXPECT_EQ(filled.headers, (std::vector<KeyValue>{{"Accept", "application/json"}}));
    EXPECT_EQ(filled.cookies, (std::vector<KeyValue>{{"sid", "1"}}));
    EXPECT_EQ(filled.auth.kind, AuthKind::Basic);
    EXPECT_EQ(filled.auth.username, "ann");
    EXPECT_EQ(filled.auth.password, "pw");
    EXPECT_EQ(filled.body_type, "JSON");
    EXPECT_EQ(filled.body, "{\"a\":1}");
    EXPECT_EQ(t->header_method.Text(), "PUT");
    // Options that have no place in a tab do not stop the import; the note lists them with their
    // values, in the order of the command.
    EXPECT_EQ(note(*t), "Not imported: --resolve api:443:10.0.0.1, --capath certs");

    // One Ctrl+Z must undo the whole fill, not just the URL text: method, headers, authentication,
    // body and the note all go back together.
    ASSERT_TRUE(pt::press_key(t->url_box, "Ctrl+Z"));
    const HistoryEntry restored = request_in(*t);
    EXPECT_EQ(restored.method, "GET");
    EXPECT_EQ(restored.url, "http://before.test/");
    EXPECT_EQ(restored.headers, std::vector<KeyValue>{});
    EXPECT_EQ(restored.auth.kind, AuthKind::None);
    EXPECT_EQ(restored.body, "");
    EXPECT_EQ(note(*t), "(hidden)");
    // Once taken back, a second Ctrl+Z does not bring the command back.
    ASSERT_TRUE(pt::press_key(t->url_box, "Ctrl+Z"));
    EXPECT_EQ(request_in(*t).method, "GET");
    EXPECT_EQ(t->url_box.Text(), "http://before.test/");
}

TEST_F(CurlCommands, OtherTextPastesAsTextAndABrokenCommandSaysWhere) {
    const SharedTab t = tab();
    // The address contains the word curl but does not start with it, so it has to go in as plain
    // text.
    paste_into_url_box(*t, "http://h.test/curl");
    EXPECT_EQ(t->url_box.Text(), "http://h.test/curl");
    EXPECT_EQ(note(*t), "(hidden)");

    paste_into_url_box(*t, "curl 'http://h.test/x \\\n  -H 'A: 1'");
    // A command that cannot be read changes nothing: the box keeps the address from the paste
    // before.
    EXPECT_EQ(t->url_box.Text(), "http://h.test/curl");
    EXPECT_EQ(note(*t),
              "The command is not complete: the single quote at line 2, column 11 is "
              "never closed.");
}

TEST_F(CurlCommands, SeveralCommandsOpenTabsBesideTheFirst) {
    const SharedTab first = tab();
    // The second, empty tab shows where the new tabs go: beside the first one or at the end of the
    // row.
    ASSERT_TRUE(run_menu_command(static_cast<std::uint8_t>(MenuCommand::NewRequest)));
    ASSERT_TRUE(tab_view().SelectedItem(first->tab_item));
    paste_into_url_box(*first,
                       "curl http://a.test\ncurl -X DELETE http://b.test\ncurl -I http://c.test");
    const auto tabs = tabs_in_order();
    // Two tabs were open and three commands came in. The first command fills the tab it was pasted
    // into, the other two open tabs right after it, and the empty tab moves from index 1 to 3.
    ASSERT_EQ(tabs.size(), 4U);
    EXPECT_EQ(tabs[0]->url_box.Text(), "http://a.test");
    EXPECT_EQ(tabs[1]->url_box.Text(), "http://b.test");
    EXPECT_EQ(tabs[1]->header_method.Text(), "DELETE");
    EXPECT_EQ(tabs[2]->header_method.Text(), "HEAD");
    EXPECT_EQ(tabs[3]->url_box.Text(), "");
    // The opened tabs do not take the selection away from the tab pasted into.
    EXPECT_EQ(current_tab(), first);
}

TEST_F(CurlCommands, CopyPutsTheCommandOnTheClipboardSecretsOnlyWhenAsked) {
    const SharedTab t = tab();
    paste_into_url_box(*t, "curl http://h.test/p -H 'Authorization: Bearer s3cret'");
    ASSERT_EQ(request_in(*t).auth.kind, AuthKind::Bearer);

    // The clipboard still holds the pasted command, secret included, so it is emptied to make sure
    // the text checked next comes from the copy.
    ASSERT_TRUE(platform::set_clipboard_text(""));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+C"));
    // The single quotes end before the variable because a shell does not expand it inside them;
    // the double-quoted part joins on to form one argument. -L is written although the pasted
    // command had none.
    EXPECT_EQ(platform::clipboard_text(),
              "curl http://h.test/p \\\n  -H 'Authorization: Bearer '\"$QUORVEL_TOKEN\" \\\n  -L");

    ASSERT_TRUE(choose_window_menu(MenuCommand::CopyAsCurlCommandWithSecrets));
    EXPECT_EQ(platform::clipboard_text(),
              "curl http://h.test/p \\\n  -H 'Authorization: Bearer s3cret' \\\n  -L");

    ASSERT_TRUE(platform::set_clipboard_text(""));
    ASSERT_TRUE(pt::right_click_tab(tab_view(), 0));
    const auto menu = t->tab_item.ContextFlyout();
    ASSERT_TRUE(menu);
    // The item is picked by its position, so adding or removing a menu item above it means
    // changing the 8.
    ASSERT_TRUE(pt::click(*menu->Items().GetAt(8)));
    EXPECT_EQ(platform::clipboard_text(),
              "curl http://h.test/p \\\n  -H 'Authorization: Bearer '\"$QUORVEL_TOKEN\" \\\n  -L");
}

TEST_F(CurlCommands, CopyOfARequestWithoutUrlSaysWhyAndLeavesTheClipboard) {
    const SharedTab t = tab();
    // "kept" is a marker: it would be gone if the refused copy wrote anything, even an empty text.
    ASSERT_TRUE(platform::set_clipboard_text("kept"));
    ASSERT_TRUE(choose_window_menu(MenuCommand::CopyAsCurlCommand));
    EXPECT_EQ(platform::clipboard_text(), "kept");
    EXPECT_EQ(note(*t), "Enter a request URL.");
}

TEST_F(CurlCommands, ImportDialogFillsTheCurrentTab) {
    const SharedTab t = tab();
    ASSERT_TRUE(choose_window_menu(MenuCommand::ImportCurlCommand));
    auto dialog = pt::open_dialog(window());
    // The outer check is for the lookup itself, the inner one for a dialog being there. Further
    // down, a lookup that works but finds none is how the test knows the dialog has closed.
    ASSERT_TRUE(dialog && *dialog);
    auto input = (*dialog)->FindNameAs<platform::TextBox>("Input");
    ASSERT_TRUE(input);
    // A text that is no command keeps the dialog open with the reason.
    ASSERT_TRUE(pt::type_text(*input, "wget http://h.test"));
    ASSERT_TRUE(pt::click_dialog_button(**dialog, pt::DialogButton::Primary));
    pt::process_events();
    auto error = (*dialog)->FindNameAs<platform::TextBlock>("DialogError");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Text(), "No curl command found.");
    // The box takes several lines: Enter breaks the line and leaves the dialog open.
    ASSERT_TRUE(pt::press_key(*input, "Ctrl+A"));
    ASSERT_TRUE(pt::type_text(*input, "curl -X PATCH http://h.test/x \\"));
    ASSERT_TRUE(pt::press_key(*input, "Return"));
    ASSERT_TRUE(pt::type_text(*input, "  -H 'X-A: 1'"));
    EXPECT_EQ(input->Text(), "curl -X PATCH http://h.test/x \\\n  -H 'X-A: 1'");
    ASSERT_TRUE(pt::click_dialog_button(**dialog, pt::DialogButton::Primary));
    pt::process_events();
    auto still_open = pt::open_dialog(window());
    ASSERT_TRUE(still_open);
    EXPECT_FALSE(*still_open);
    const HistoryEntry filled = request_in(*t);
    EXPECT_EQ(filled.method, "PATCH");
    EXPECT_EQ(filled.url, "http://h.test/x");
    EXPECT_EQ(filled.headers, (std::vector<KeyValue>{{"X-A", "1"}}));
}

TEST_F(CurlCommands, PastedCommandSendsWhatItSays) {
    const SharedTab t = tab();
    paste_into_url_box(*t, "curl '" + raw_server().url("/echo?q=1") +
                               "' -H 'X-From: paste' -A agent/1 --data-urlencode 'n=a b'");
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    // The response arrives while events are being processed, so the test has to wait for it before
    // it reads the body.
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    const std::string body = t->response_body.Text().value_or("");
    // The server's answer repeats the request as received. No -X was given: the data option alone
    // makes it a POST, and the query stays in the address.
    EXPECT_TRUE(body.starts_with("POST /echo?q=1 HTTP/1.1\r\n")) << body;
    EXPECT_NE(body.find("\r\nX-From: paste\r\nUser-Agent: agent/1\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
              std::string::npos)
        << body;
    // With n=a b only the part after the equals sign is encoded, so the space becomes %20 and the
    // name stays as it is.
    EXPECT_TRUE(body.ends_with("\r\n\r\nn=a%20b")) << body;
}

}  // namespace
}  // namespace quorvel::testing

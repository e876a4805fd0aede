// Multipart and file bodies written in a tab as a user would (the open dialog answered by the
// test), sent to a local server that checks the parts, then shown in the "Request" view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../request/test_servers.h"
#include "main_window_fixture.h"
#include "records/record_json.h"
#include "ui/key_value_rows.h"
#include "ui/send_command.h"
#include "ui/tab_loading.h"

namespace quorvel::testing {
namespace {

using testing_support::upload_server;

// Drives the real window through its controls. The helpers that return nothing use ASSERT, which
// leaves only the helper: a failure inside one marks the test as failed, but the test's next line
// still runs.
class UploadFlow : public MainWindowTest {
  protected:
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        // Port 0 means the server did not start; stopping here with its error is clearer than a
        // failed send in each test.
        ASSERT_NE(upload_server().port(), 0) << upload_server().error();
    }

    void TearDown() override {
        // The answers are lambdas that hold references to locals of the test body, and those are
        // gone once the body returns, so they are dropped before the window is taken down.
        pt::answer_open_dialogs(nullptr);
        MainWindowTest::TearDown();
    }

    // The stream is a temporary, so it is flushed and closed at the end of its statement and the
    // file is complete when the path is returned. Binary mode keeps the byte count equal to the
    // string's, which the size checks rely on.
    std::string write_file(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Shows the Body page and picks the body type at `position`.
    static void choose_body_type(const RequestTab& t, std::uint32_t position) {
        const auto pages = t.tab_item.Content()->FindNameAs<platform::SelectorBar>("RequestTabs");
        ASSERT_TRUE(pages);
        ASSERT_TRUE(pt::click(*pages->Items().GetAt(2)));
        ASSERT_TRUE(pt::choose_combo_item(t.body_type_box, position));
    }

    // The index must name a row that is already there: a new list offers row 0, and later ones
    // exist only after "AddPart" was clicked.
    static platform::Grid part_row(const RequestTab& t, std::uint32_t index) {
        return t.parts_list.Children().GetAt(index)->As<platform::Grid>().value();
    }

    // Control names such as "Key" repeat in every row, so the search has to start at the row and
    // not at the tab. A missing name throws through value() and fails the test.
    template <class T>
    static T in_row(const platform::Grid& row, std::string_view name) {
        return row.FindNameAs<T>(name).value();
    }

    // Ctrl+A selects the old address so that typing replaces it, which lets a test send twice from
    // one tab. A failed send counts as a result too, so the wait also ends when an error is shown.
    static void send_to(const RequestTab& t, const std::string& url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
        ASSERT_TRUE(pt::press_key(t.url_box, "Return"));
        ASSERT_TRUE(wait_until([&] { return shows_result(t); }));
    }

    // Positions count from 0 along the response's selector bar; the tests use 3 for the request
    // that was sent and 4 for cookies.
    static void show_view(const RequestTab& t, std::uint32_t index) {
        const auto views = t.tab_item.Content()->FindNameAs<platform::SelectorBar>("ResponseTabs");
        ASSERT_TRUE(views);
        ASSERT_TRUE(pt::click(*views->Items().GetAt(index)));
    }
};

// Follows one form through four forms of itself: the rows typed, the parts the server received,
// the text of the request view, and the history entry, which is then loaded back into rows.
TEST_F(UploadFlow, MultipartRowsWithAFileAreSentListedAndKeptWithoutTheFileBytes) {
    const SharedTab t = tab();
    const std::string file = write_file("notes.txt", "file bytes\n");
    // Has to be in place before "ChooseFile" is clicked, as the click is what asks for an answer.
    pt::answer_open_dialogs([&] { return std::optional(file); });
    ASSERT_TRUE(pt::choose_combo_item(t->method_box, 1));
    choose_body_type(*t, 5);
    EXPECT_EQ(t->body_box.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->multipart_panel.Visibility(), platform::Visibility::Visible);

    const platform::Grid first = part_row(*t, 0);
    ASSERT_TRUE(pt::type_text(in_row<platform::TextBox>(first, "Key"), "note"));
    ASSERT_TRUE(pt::type_text(in_row<platform::TextBox>(first, "Value"), "hello"));
    ASSERT_TRUE(pt::type_text(in_row<platform::TextBox>(first, "PartType"), "text/plain"));
    const auto add = t->tab_item.Content()->FindNameAs<platform::Button>("AddPart");
    ASSERT_TRUE(add);
    ASSERT_TRUE(pt::click(*add));
    const platform::Grid second = part_row(*t, 1);
    // The type of this part is left empty on purpose, so that the checks below can tell a typed
    // type from one worked out when sending.
    ASSERT_TRUE(pt::type_text(in_row<platform::TextBox>(second, "Key"), "upload"));
    ASSERT_TRUE(pt::click(in_row<platform::Button>(second, "ChooseFile")));
    // The path is waited for, because the click may return before the dialog's answer has reached
    // the row.
    ASSERT_TRUE(wait_until(
        [&] { return in_row<platform::TextBox>(second, "File").Text().value_or("") == file; }));
    EXPECT_EQ(in_row<platform::TextBlock>(second, "FileSize").Text(), "11 B");
    // A part is either text or a file: once a file is chosen, its text value can no longer be
    // typed.
    EXPECT_EQ(in_row<platform::TextBox>(second, "Value").IsEnabled(), false);

    send_to(*t, upload_server().url("/parts?typed=1"));
    EXPECT_NE(dump(t->status_host).find("Text=\"200 OK\""), std::string::npos);
    // The server answers one line for each part: name, file name, type, size, content. The text
    // part has no file name, and the file went out as text/plain although no type was typed for
    // it.
    EXPECT_EQ(t->response_body.Text(),
              "note||text/plain|5|hello\nupload|notes.txt|text/plain|11|file bytes\n");
    show_view(*t, 3);
    EXPECT_EQ(t->response_request.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->response_body.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Collapsed);
    const std::string sent = t->response_request.Text().value_or("");
    // Only the start and the end are compared in full, because the multipart boundary between them
    // is not known beforehand.
    EXPECT_TRUE(sent.starts_with("POST " + upload_server().url("/parts?typed=1") + "\n\n")) << sent;
    EXPECT_NE(sent.find("Content-Type: multipart/form-data; boundary="), std::string::npos);
    EXPECT_TRUE(sent.ends_with(
        "\nParts:\nnote: text, text/plain, 5 B\nupload: file notes.txt, text/plain, 11 B\n"))
        << sent;

    const auto lines = history_lines();
    ASSERT_EQ(lines.size(), 1u);
    // A history line holds a file part's path and size; its content must not get into the log.
    EXPECT_EQ(lines[0].find("file bytes"), std::string::npos) << lines[0];
    const auto entry = read_history_entry(lines[0], plain_secret_codec());
    ASSERT_TRUE(entry) << entry.error().message;
    EXPECT_EQ(entry->body_type, "Multipart form");
    // The file part keeps its empty type: the text/plain seen by the server was chosen for sending
    // and is not written back as if the user had typed it.
    EXPECT_EQ(entry->parts,
              (std::vector<FormPart>{{"note", "hello", "", std::nullopt, "text/plain", true},
                                     {"upload", "", file, 11, "", true}}));

    // Loaded back from history into a fresh tab, the rows are as they were written.
    ASSERT_TRUE(load_request_into_tab(*entry));
    const auto reread = read_tab_request(*tab());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->parts, entry->parts);
    EXPECT_EQ(tab()->multipart_panel.Visibility(), platform::Visibility::Visible);
}

// Sends the same tab twice, with the file there and then with the file gone, to show that the file
// is read at each send and not when it is chosen.
TEST_F(UploadFlow, FileBodyIsSentWithItsTypeAndAMissingFileIsRefused) {
    const SharedTab t = tab();
    std::string chosen = write_file("doc.json", "{\"a\":1}");
    pt::answer_open_dialogs([&] { return std::optional(chosen); });
    choose_body_type(*t, 6);
    EXPECT_EQ(t->body_file_panel.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->body_box.Visibility(), platform::Visibility::Collapsed);
    const auto choose = t->tab_item.Content()->FindNameAs<platform::Button>("BodyFileButton");
    ASSERT_TRUE(choose);
    ASSERT_TRUE(pt::click(*choose));
    ASSERT_TRUE(wait_until([&] { return t->body_file_box.Text().value_or("") == chosen; }));
    EXPECT_EQ(t->body_file_size.Text(), "7 B");

    send_to(*t, upload_server().url("/count"));
    // The JSON type was not typed anywhere in this test; it comes with the chosen doc.json. The
    // method is still GET, so picking a file body does not change it.
    EXPECT_EQ(t->response_body.Text(),
              "{\n  \"bytes\": 7,\n  \"content_type\": \"application/json\",\n"
              "  \"method\": \"GET\",\n  \"zero_bytes\": 0\n}");

    // The path stays in the box after the file is gone, so the failure can come up only while
    // sending.
    std::filesystem::remove(chosen);
    send_to(*t, upload_server().url("/count"));
    EXPECT_NE(dump(t->status_host).find("Text=\"Error\""), std::string::npos);
    EXPECT_EQ(t->response_body.Text(), "Could not send request:\n\ncannot read file " + chosen +
                                           ": No such file or directory");
    const auto lines = history_lines();
    // A refused send is logged as well, after the first one, which puts it at index 1.
    ASSERT_EQ(lines.size(), 2u);
    const auto entry = read_history_entry(lines[1], plain_secret_codec());
    ASSERT_TRUE(entry) << entry.error().message;
    EXPECT_EQ(entry->body_type, "File");
    EXPECT_EQ(entry->body_file, chosen);
    // No size rather than 0, so an unreadable file is not mistaken for an empty one.
    EXPECT_EQ(entry->body_file_size, std::nullopt);
}

// The Cookies view lists the response's own Set-Cookie fields, with their attributes.
TEST_F(UploadFlow, CookiesViewListsWhatTheResponseSets) {
    const SharedTab t = tab();
    // Each `set` value is decoded to one Set-Cookie field; the first becomes "sid=abc; Path=/;
    // HttpOnly", with %3B as the semicolon and %20 as the space.
    send_to(*t, upload_server().url("/cookies?set=sid%3Dabc%3B%20Path%3D%2F%3B%20HttpOnly"
                                    "&set=theme%3Ddark"));
    show_view(*t, 4);
    EXPECT_EQ(t->response_cookies.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->response_request.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->response_cookies.Text(), "sid=abc\n  Path=/; HttpOnly\ntheme=dark\n");
    // The view is not clicked again: it stays selected over a new send and its text must follow
    // the new response. Cookies set by the earlier response do not count.
    send_to(*t, upload_server().url("/cookies"));
    EXPECT_EQ(t->response_cookies.Text(), "This response sets no cookies.");
    EXPECT_EQ(t->response_cookies.Visibility(), platform::Visibility::Visible);
}

// The form body's rows are its text, shown as rows: edits go into the text that is sent and
// kept, "Raw text" shows that text, and rows left as they came leave a text they cannot show.
TEST_F(UploadFlow, FormRowsEditTheEncodedTextTheRawViewShows) {
    const SharedTab t = tab();
    choose_body_type(*t, 1);
    // The text goes in under another body type first, so the rows that appear after the switch can
    // only have been parsed from it; "x+y" is read as "x y".
    ASSERT_TRUE(pt::type_text(t->body_box, "a=1&b=x+y"));
    ASSERT_TRUE(pt::choose_combo_item(t->body_type_box, 4));
    EXPECT_EQ(t->form_panel.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->body_box.Visibility(), platform::Visibility::Collapsed);
    auto rows = read_key_value_rows(t->form_list);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<KeyValue>{{"a", "1", true}, {"b", "x y", true}}));

    const auto row = [&](std::uint32_t i) {
        return t->form_list.Children().GetAt(i)->As<platform::Grid>().value();
    };
    // The typed text lands after what the value already holds, giving "x y z".
    ASSERT_TRUE(pt::type_text(row(1).FindNameAs<platform::TextBox>("Value").value(), " z"));
    const auto add = t->tab_item.Content()->FindNameAs<platform::Button>("AddFormField");
    ASSERT_TRUE(add);
    ASSERT_TRUE(pt::click(*add));
    ASSERT_TRUE(pt::type_text(row(2).FindNameAs<platform::TextBox>("Key").value(), "c d"));
    // Typed keys are ASCII only in the offscreen test input; the text is put in as a paste would.
    ASSERT_TRUE(row(2).FindNameAs<platform::TextBox>("Value")->Text("é&"));
    const auto stored = read_tab_request(*t);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body_type, "Form URL-encoded");
    // Spaces are written as "+", and the two UTF-8 bytes of "é" as %C3%A9. The "&" has to become
    // %26, or it would start another pair when the text is parsed again.
    EXPECT_EQ(stored->body, "a=1&b=x+y+z&c+d=%C3%A9%26");

    const auto views = t->tab_item.Content()->FindNameAs<platform::SelectorBar>("FormViewTabs");
    ASSERT_TRUE(views);
    // Position 1 is the raw view. The panel and the text box take each other's place, and the box
    // holds the text made from the rows.
    ASSERT_TRUE(pt::click(*views->Items().GetAt(1)));
    EXPECT_EQ(t->form_panel.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->body_box.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->body_box.Text(), "a=1&b=x+y+z&c+d=%C3%A9%26");

    // This text is no list of pairs. Showing it as rows and leaving again without an edit must not
    // write the rows back, or the JSON would be lost.
    ASSERT_TRUE(t->body_box.Text("{\"k\": 1}"));
    ASSERT_TRUE(pt::click(*views->Items().GetAt(0)));
    ASSERT_TRUE(pt::choose_combo_item(t->body_type_box, 1));
    EXPECT_EQ(t->body_box.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->body_box.Text(), "{\"k\": 1}");
}

}  // namespace
}  // namespace quorvel::testing

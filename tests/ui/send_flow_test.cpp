/*
 * Drives the request tab of the main window from the outside: it types or sets text in the boxes,
 * presses keys or clicks, and reads the results back from the controls. Most tests take the
 * current tab, start a send to the httpbin test server, wait until the tab shows a result, and
 * then check the body, header and status areas. The history log is the second witness, since a
 * send that ran leaves a line there and a refused one does not. The checks between the key press
 * and the wait look at the busy state, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../request/test_servers.h"
#include "error_output.h"
#include "main_window_fixture.h"
#include "records/record_json.h"
#include "request_pages.h"
#include "ui/key_value_rows.h"

namespace quorvel::testing {
namespace {

using testing_support::httpbin_server;

// Adds the httpbin server and a few shortcuts to the main window fixture. The helpers are static
// and take the tab as an argument, so they work on whichever tab a test holds.
class SendFlow : public MainWindowTest {
  protected:
    // This hides the base class's static function of the same name, so the base set-up has to be
    // called by hand. A port of 0 counts as a server that did not start, and its own error text is
    // printed.
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
    }

    // Ctrl+A selects the old text so that the typed URL replaces it; without it a second call in
    // one test would add to the first URL. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    static void type_url(const RequestTab& t, std::string_view url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
    }

    // Called straight after the key press with no wait between, so the busy state has to be set
    // while the press is handled. The Send button's accessible name changes too, which tells a
    // screen reader that the button now cancels.
    static void expect_busy(const RequestTab& t) {
        EXPECT_EQ(t.send_button.AutomationName(), "Cancel request");
        EXPECT_EQ(t.busy.Visibility(), platform::Visibility::Visible);
        EXPECT_EQ(t.busy.IsActive(), true);
    }

    // The "?" stands for a text that could not be read, so a failed read is not mistaken for an
    // empty body.
    static std::string body_text(const RequestTab& t) {
        return t.response_body.Text().value_or("?");
    }
};

TEST_F(SendFlow, EnterSendsAndShowsBadgeTimeSizeBodyAndHead) {
    const SharedTab t = tab();
    type_url(*t, httpbin_server().url("/get"));
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    EXPECT_EQ(t->url_box.Text(), httpbin_server().url("/get"));  // Enter does not reach the box
    // This must come before the wait, because the same indicators are expected to be off again
    // once the result shows.
    expect_busy(*t);
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));

    EXPECT_EQ(t->busy.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->busy.IsActive(), false);
    // The dump is searched as text. The closing quote and line break in the patterns below tie the
    // units to the end of a value, so " ms" or " B" in the middle of some other text does not
    // match.
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"200 OK\""), std::string::npos) << status;
    EXPECT_NE(status.find(" ms\"\n"), std::string::npos) << status;
    EXPECT_NE(status.find(" B\"\n"), std::string::npos) << status;
    // httpbin's echo, pretty-printed with its members sorted.
    EXPECT_TRUE(body_text(*t).starts_with("{\n  \"args\": {},\n  \"headers\": {\n"))
        << body_text(*t);
    // The body is the view shown at first, but the header text is filled in as well while it is
    // collapsed. It starts with the status line and an empty line, and the headers follow one to a
    // line.
    EXPECT_EQ(t->response_body.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Collapsed);
    EXPECT_TRUE(t->response_headers.Text().value_or("").starts_with("HTTP/1.1 200 OK\n\n"));
    EXPECT_NE(t->response_headers.Text().value_or("").find("content-type: application/json\n"),
              std::string::npos);

    // The log is read with no further wait, so the test counts on the line being written by the
    // time the result shows.
    const auto lines = history_lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto entry = read_history_entry(lines[0], plain_secret_codec());
    ASSERT_TRUE(entry) << entry.error().message;
    EXPECT_EQ(entry->url, httpbin_server().url("/get"));
    EXPECT_EQ(entry->status, 200);
}

// Ctrl+Enter sends from wherever the keyboard is in the tab, the body box included, where Enter
// alone still breaks the line; while the tab sends, a second Ctrl+Enter starts nothing.
TEST_F(SendFlow, CtrlEnterSendsFromAnywhereInTheTab) {
    // The method is set to POST and a text body is entered first, so that the echo from /anything
    // can prove what was sent in each round.
    const SharedTab t = tab();
    ASSERT_TRUE(pt::press_key(t->method_box, "Ctrl+A"));
    ASSERT_TRUE(pt::type_text(t->method_box, "POST"));
    type_url(*t, httpbin_server().url("/anything"));
    ASSERT_TRUE(show_request_page(*t, "Body"));
    ASSERT_TRUE(pt::choose_combo_item(t->body_type_box, 2));  // Text
    // The offscreen platform leaves no window active after a combo box's list closed.
    ASSERT_TRUE(window().Activate());
    pt::process_events();
    ASSERT_TRUE(pt::type_text(t->body_box, "line 1"));
    ASSERT_TRUE(pt::press_key(t->body_box, "Return"));
    ASSERT_TRUE(pt::type_text(t->body_box, "line 2"));
    // Plain Enter put a line break in the box, and the counter still at 0 shows that neither it
    // nor the typing started a send.
    EXPECT_EQ(t->body_box.Text(), "line 1\nline 2");
    EXPECT_EQ(t->sends_started, 0u);

    // The name goes into the failure trace. Holding the controls as plain elements lets one loop
    // press the same keys in a combo box, a button and text boxes.
    const std::vector<std::pair<const char*, platform::UIElement>> places = {
        {"body", t->body_box},
        {"URL", t->url_box},
        {"method", t->method_box},
        {"Send button", t->send_button},
        {"response body", t->response_body},
    };
    // One send starts per round, so i + 1 is both the number of sends started and the number of
    // history lines. In the last round i is 4, and both must be 5.
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].first);
        ASSERT_TRUE(pt::press_key(places[i].second, "Ctrl+Return"));
        expect_busy(*t);
        EXPECT_EQ(t->sends_started, i + 1);
        // The counter is compared again after this press: it would read i + 2 if the busy tab took
        // a second send.
        ASSERT_TRUE(pt::press_key(t->body_box, "Ctrl+Return"));  // busy: refused
        EXPECT_EQ(t->sends_started, i + 1);
        // The round has to finish before the next one begins, or the next Ctrl+Enter would be
        // refused as busy.
        ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
        // The doubled backslash in the pattern is the JSON escape for a line break as it appears
        // in the echo, so the body was sent with a single line feed between the lines.
        EXPECT_NE(body_text(*t).find("\"data\": \"line 1\\nline 2\""), std::string::npos)
            << body_text(*t);
        EXPECT_EQ(history_lines().size(), i + 1);
    }
    // Ctrl+Enter was pressed in the body box six times, twice in the first round and once in each
    // of the other four, and none of them added a line break.
    EXPECT_EQ(t->body_box.Text(), "line 1\nline 2");
}

// A URL pasted with white space around it is sent and recorded without it: the history entry,
// which the history window searches and loads back, holds the URL as it is sent.
TEST_F(SendFlow, TheUrlIsRecordedWithoutTheWhiteSpaceAroundIt) {
    const SharedTab t = tab();
    const std::string url = httpbin_server().url("/get");
    // The last sample ends in a no-break space and an ideographic space, so trimming only ASCII
    // white space would leave it with a longer URL than expected.
    const std::string pasted[] = {"  " + url, url + " ", "\t " + url + "\u00A0\u3000"};
    for (std::size_t i = 0; i < std::size(pasted); ++i) {
        SCOPED_TRACE(pasted[i]);
        // Setting the text replaces the box's whole content, so unlike typing it needs no Ctrl+A
        // first.
        ASSERT_TRUE(t->url_box.Text(pasted[i]));
        ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
        ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
        // The log grows by one line a round and the newest line is the last one, hence back()
        // rather than a fixed index.
        const auto lines = history_lines();
        ASSERT_EQ(lines.size(), i + 1);
        const auto entry = read_history_entry(lines.back(), plain_secret_codec());
        ASSERT_TRUE(entry) << entry.error().message;
        EXPECT_EQ(entry->url, url);
        EXPECT_EQ(entry->status, 200);
    }
}

TEST_F(SendFlow, TheChosenResponseViewIsKeptForTheNextResult) {
    const SharedTab t = tab();
    const auto views = t->tab_item.Content()->FindNameAs<platform::SelectorBar>("ResponseTabs");
    ASSERT_TRUE(views);
    // Item 1 is the header view and item 0 the body. Choosing a view before there is a response
    // only records the choice: the placeholder stays up.
    ASSERT_TRUE(pt::click(*views->Items().GetAt(1)));
    EXPECT_EQ(t->response_placeholder.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Collapsed);

    // A 404 is still a response, so the badge shows its status and not "Error".
    type_url(*t, httpbin_server().url("/status/404"));
    ASSERT_TRUE(pt::click(t->send_button));
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->response_body.Visibility(), platform::Visibility::Collapsed);
    EXPECT_NE(dump(t->status_host).find("Text=\"404 Not Found\""), std::string::npos);
    ASSERT_TRUE(pt::click(*views->Items().GetAt(0)));
    EXPECT_EQ(t->response_body.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Collapsed);
}

TEST_F(SendFlow, BadMethodsAreRefusedInTheTabWithoutSending) {
    struct Case {
        std::string method;
        std::string message;
    };
    const SharedTab t = tab();
    type_url(*t, httpbin_server().url("/get"));
    // An empty method and one of blanks only give the same message, so blanks count as nothing
    // entered. The other two are quoted back in their message.
    for (const Case& c :
         {Case{"", "Enter an HTTP method."}, Case{"   ", "Enter an HTTP method."},
          Case{"GET X", "\"GET X\" is not a valid HTTP method (no spaces or separators allowed)."},
          Case{"PO(ST",
               "\"PO(ST\" is not a valid HTTP method (no spaces or separators allowed)."}}) {
        SCOPED_TRACE(c.method);
        // The Delete is needed for the empty case: nothing is typed there that could replace the
        // selected text.
        ASSERT_TRUE(pt::press_key(t->method_box, "Ctrl+A"));
        ASSERT_TRUE(pt::press_key(t->method_box, "Delete"));
        if (!c.method.empty()) {
            ASSERT_TRUE(pt::type_text(t->method_box, c.method));
        }
        // The checks below follow without a wait, because a bad method is refused while the key
        // press is handled and the tab does not turn busy.
        ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
        EXPECT_EQ(t->send_button.IsEnabled(), true);
        EXPECT_EQ(t->busy.Visibility(), platform::Visibility::Collapsed);
        EXPECT_EQ(body_text(*t), "Could not send request:\n\n" + c.message);
        EXPECT_EQ(t->response_headers.Text(), "");
        const std::string status = dump(t->status_host);
        EXPECT_NE(status.find("Text=\"Error\""), std::string::npos) << status;
    }
    // Pending events run first, so anything a refused press had queued gets its turn before the
    // log is checked.
    pt::process_events();
    EXPECT_TRUE(history_lines().empty());
}

TEST_F(SendFlow, AnEmptyUrlIsBusyFirstThenAnErrorWithItsHistoryLine) {
    const SharedTab t = tab();
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    // Unlike a bad method, an empty URL is found out only after the send has started, which is why
    // the tab is busy here and a history line follows.
    expect_busy(*t);
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    EXPECT_EQ(body_text(*t), "Could not send request:\n\nEnter a request URL.");
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"Error\""), std::string::npos) << status;
    // No request was timed, so the status area has no elapsed time.
    EXPECT_EQ(status.find(" ms"), std::string::npos) << status;
    EXPECT_EQ(history_lines().size(), 1u);
}

TEST_F(SendFlow, AHistoryLineThatCannotBeWrittenIsReportedAndTheResponseStillShows) {
    // A folder where the log should be makes every append fail.
    std::filesystem::create_directories(data_file("history.jsonl"));
    const SharedTab t = tab();
    type_url(*t, httpbin_server().url("/status/200"));
    // The wait is inside the captured block because the append happens during the send, and its
    // error must be written while stderr is being collected.
    const std::string errors = program_errors([&] {
        ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
        ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    });
    // The whole output is compared, so the failure has to be reported exactly once and with
    // nothing else beside it. 21 is the Linux error number for "Is a directory".
    EXPECT_EQ(errors, "failed to save history: Is a directory (os error 21)\n");
    EXPECT_NE(dump(t->status_host).find("Text=\"200 OK\""), std::string::npos);
}

TEST_F(SendFlow, AnErrorReplacesTheEarlierResponse) {
    const SharedTab t = tab();
    type_url(*t, httpbin_server().url("/get"));
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    EXPECT_NE(dump(t->status_host).find("Text=\"200 OK\""), std::string::npos);

    // The earlier result stays while the next send runs, then the error replaces all of it.
    type_url(*t, testing_support::unused_port() > 0
                     ? "http://127.0.0.1:" + std::to_string(testing_support::unused_port()) + "/"
                     : "");
    // Both possible URLs end in an error: nothing answers on the unused port, and the empty text
    // used when there is no such port fails as an empty URL.
    ASSERT_TRUE(pt::click(t->send_button));
    EXPECT_NE(dump(t->status_host).find("Text=\"200 OK\""), std::string::npos);
    // The tab already has a result from the first send, so the second history line is what shows
    // that this send has ended.
    ASSERT_TRUE(wait_until([&] { return history_lines().size() == 2 && shows_result(*t); }));
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"Error\""), std::string::npos) << status;
    EXPECT_EQ(status.find(" ms"), std::string::npos) << status;
    EXPECT_EQ(t->response_headers.Text(), "");
}

TEST_F(SendFlow, ATabClosedDuringItsSendLeavesOnlyItsHistoryLine) {
    const SharedTab first = tab();
    // The server holds this answer back for about a second, which leaves time to open the second
    // tab and close the first while the send is still running.
    type_url(*first, httpbin_server().url("/delay/1"));
    ASSERT_TRUE(pt::press_key(first->url_box, "Return"));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    const SharedTab second = tab();
    ASSERT_TRUE(pt::click_tab_close_button(tab_view(), 0));
    // The sending tab is gone and can show nothing, so its history line is the only sign that the
    // send ended.
    ASSERT_TRUE(wait_until([&] { return history_lines().size() == 1; }));
    // Events left over from the send run before the second tab is checked, so a result delivered
    // to the wrong tab would be seen.
    pt::process_events();
    ASSERT_EQ(tabs_in_order().size(), 1u);
    EXPECT_EQ(tabs_in_order().front()->tab_id, second->tab_id);
    EXPECT_EQ(second->response_placeholder.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(dump(second->status_host).find("Text="), std::string::npos);
}

TEST_F(SendFlow, RowsAreReadAsTypedAndDisabledRowsAreKeptButNotSent) {
    const SharedTab t = tab();
    const auto page = *t->tab_item.Content();
    const auto pages = page.FindNameAs<platform::SelectorBar>("RequestTabs");
    ASSERT_TRUE(pt::click(*pages->Items().GetAt(1)));
    const auto add_header = page.FindNameAs<platform::Button>("AddHeader");
    ASSERT_TRUE(pt::click(*add_header));
    ASSERT_TRUE(pt::click(*add_header));
    pt::process_events();
    const auto rows = t->headers_list.Children();
    // The list starts with one row and two were added. Row 1 is left empty on purpose.
    ASSERT_EQ(rows.Size(), 3u);
    // The row is looked up anew at each call, so row(0) means whichever row is first at that
    // moment. The removal loop at the end depends on this.
    const auto row = [&](std::uint32_t i) { return *rows.GetAt(i)->As<platform::Grid>(); };
    ASSERT_TRUE(pt::type_text(*row(0).FindNameAs<platform::AutoSuggestBox>("Key"), "  X-One "));
    ASSERT_TRUE(pt::type_text(*row(0).FindNameAs<platform::TextBox>("Value"), " a "));
    ASSERT_TRUE(pt::type_text(*row(2).FindNameAs<platform::AutoSuggestBox>("Key"), "X-Off"));
    ASSERT_TRUE(pt::type_text(*row(2).FindNameAs<platform::TextBox>("Value"), "b"));
    // The click turns the row off; it was enabled when added.
    ASSERT_TRUE(pt::click(*row(2).FindNameAs<platform::CheckBox>("Enabled")));

    const auto read = read_key_value_rows(t->headers_list);
    ASSERT_TRUE(read) << read.error().message;
    // Three rows give two entries: the empty one is dropped. White space around the key is
    // removed, while the value " a " keeps its own.
    EXPECT_EQ(*read, (std::vector<KeyValue>{{"X-One", " a ", true}, {"X-Off", "b", false}}));

    type_url(*t, httpbin_server().url("/headers"));
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    // The echo lists the headers the server received, so the enabled one must be there and the
    // disabled one must not appear anywhere in it.
    EXPECT_NE(body_text(*t).find("\"X-One\": "), std::string::npos) << body_text(*t);
    EXPECT_EQ(body_text(*t).find("X-Off"), std::string::npos) << body_text(*t);
    const auto entry = read_history_entry(history_lines().at(0), plain_secret_codec());
    ASSERT_TRUE(entry);
    // The history keeps the disabled row too, so a request loaded back from it can still offer
    // that row.
    EXPECT_EQ(entry->headers, *read);

    // Removing every row leaves an empty list, which reads as no rows.
    for (std::uint32_t left = 3; left > 0; --left) {
        // The first row is removed in each turn, so the sizes seen are 2, 1 and 0. Events run
        // before counting so that the removal has taken effect.
        ASSERT_TRUE(pt::click(*row(0).FindNameAs<platform::Button>("Remove")));
        pt::process_events();
        EXPECT_EQ(rows.Size(), left - 1);
    }
    EXPECT_EQ(read_key_value_rows(t->headers_list), std::vector<KeyValue>{});
}

}  // namespace
}  // namespace quorvel::testing

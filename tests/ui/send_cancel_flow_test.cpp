// Cancelling a send in the real main window: the Cancel look of the Send button, the ways to
// cancel, the "Cancelled" badge, the history line, and late outcomes that must not show.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "../request/stall_server.h"
#include "../request/test_servers.h"
#include "main_window_fixture.h"
#include "records/record_json.h"
#include "window_menu.h"

namespace quorvel::testing {
namespace {

using testing_support::httpbin_server;
using testing_support::StallServer;

// Each test has its own stalling server, so accepted() counts from zero, while the httpbin server
// is shared and supplies the sends that must succeed.
class SendCancelFlow : public MainWindowTest {
  protected:
    // This hides the base class function of the same name, so the base has to be called by hand. A
    // port of 0 means that the server did not start.
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
    }

    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(stalled_.port(), 0);
    }

    // Types the URL and presses Enter; returns once the stalling server holds `connections`.
    void send_to_stalled(const RequestTab& t, int connections = 1) {
        type_url(t, stalled_.url("/stalled"));
        ASSERT_TRUE(pt::press_key(t.url_box, "Return"));
        // accepted() is a running total for the whole test, so a second send in the same test has
        // to pass 2; with 1 the wait would end at once.
        ASSERT_TRUE(wait_until([&] { return stalled_.accepted() >= connections; }));
    }

    // Selects the old address first so that the typed one replaces it.
    static void type_url(const RequestTab& t, std::string_view url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
    }

    // Tells a running send by the button's accessible name, which reads "Cancel request" for as
    // long as the send lasts.
    static bool sends(const RequestTab& t) {
        return t.send_button.AutomationName().value_or("") == "Cancel request";
    }

    // The history entries written so far.
    std::vector<HistoryEntry> history() const {
        // An unreadable line is recorded as a failure but still adds an empty entry, so that
        // positions keep matching the lines of the file.
        std::vector<HistoryEntry> entries;
        for (const std::string& line : history_lines()) {
            auto entry = read_history_entry(line, plain_secret_codec());
            EXPECT_TRUE(entry) << entry.error().message;
            entries.push_back(entry.value_or(HistoryEntry{}));
        }
        return entries;
    }

    // Runs the event loop for a while, so that a delivery posted meanwhile is run.
    static void keep_running(std::chrono::milliseconds span) {
        // For checks that something does not happen, where there is no condition to wait for. The
        // short sleep keeps the loop from taking a whole processor.
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            pt::process_events();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    StallServer stalled_{StallServer::Stall::Answer};
};

// Escape pressed with the keyboard focus on the named control of the tab's page.
template <class Control>
Status press_escape_in(const RequestTab& t, std::string_view name) {
    auto control = t.tab_item.Content()->FindNameAs<Control>(name);
    if (!control) {
        // A control that cannot be found is passed on as an error, so the caller's ASSERT_TRUE
        // fails just as it does for a refused key press.
        return std::unexpected(control.error());
    }
    return pt::press_key(*control, "Escape");
}

// Each presses or clicks where a user can: on a control that is shown and enabled.
struct CancelWay {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas in the table captures
    // anything.
    Status (*cancel)(const RequestTab& t);
};

class CancelWays : public SendCancelFlow, public ::testing::WithParamInterface<CancelWay> {};

TEST_P(CancelWays, ShowCancelledAtOnceAndLeaveTheRequestInTheHistory) {
    const SharedTab t = tab();
    send_to_stalled(*t);
    EXPECT_TRUE(sends(*t));
    EXPECT_EQ(t->send_button.ToolTip(), "Cancel request (Escape)");
    EXPECT_EQ(t->send_button.IsEnabled(), true);
    EXPECT_EQ(window_menu_item(MenuCommand::CancelRequest).IsEnabled(), true);

    ASSERT_TRUE(GetParam().cancel(*t));
    // Shown at once, before the worker has even stopped.
    EXPECT_TRUE(shows_result(*t));
    EXPECT_EQ(t->send_button.ToolTip(), "Send request (Enter)");
    EXPECT_EQ(t->busy.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(window_menu_item(MenuCommand::CancelRequest).IsEnabled(), false);
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"Cancelled\""), std::string::npos) << status;
    // The badge shows no duration for a cancelled send, although the history entry checked below
    // does record one.
    EXPECT_EQ(status.find(" ms\""), std::string::npos) << status;
    EXPECT_EQ(t->response_body.Text(), "Could not send request:\n\ncancelled");
    EXPECT_EQ(t->response_headers.Text(), "");

    // The history line comes later than the badge, so it is waited for. Its missing status shows
    // that no answer was taken from the server.
    ASSERT_TRUE(wait_until([&] { return history_lines().size() == 1; }));
    const HistoryEntry entry = history().at(0);
    EXPECT_EQ(entry.url, stalled_.url("/stalled"));
    EXPECT_EQ(entry.error, "cancelled");
    EXPECT_TRUE(entry.elapsed_ms.has_value());
    EXPECT_FALSE(entry.status.has_value());
    // The worker has to let go of the connection too, not just the window of the send.
    EXPECT_TRUE(stalled_.wait_for_closed(1, std::chrono::seconds(30)));

    // The tab sends again as before.
    type_url(*t, httpbin_server().url("/get"));
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    EXPECT_NE(dump(t->status_host).find("Text=\"200 OK\""), std::string::npos);
}

// The last argument turns each name into part of the test's name. GoogleTest wants letters and
// digits there, so the names have no spaces, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    SendCancelFlow, CancelWays,
    ::testing::Values(
        CancelWay{"EscapeInTheUrlBox",
                  [](const RequestTab& r) { return pt::press_key(r.url_box, "Escape"); }},
        CancelWay{
            "EscapeInTheRequestCard",
            [](const RequestTab& r) { return press_escape_in<platform::Button>(r, "AddParam"); }},
        CancelWay{"EscapeInTheResponseCard",
                  [](const RequestTab& r) {
                      return press_escape_in<platform::SelectorBar>(r, "ResponseTabs");
                  }},
        CancelWay{"TheCancelButton", [](const RequestTab& r) { return pt::click(r.send_button); }},
        CancelWay{"SpaceOnTheFocusedCancelButton",
                  [](const RequestTab& r) { return pt::press_key(r.send_button, "Space"); }},
        CancelWay{
            "TheFileMenu",
            [](const RequestTab&) { return choose_window_menu(MenuCommand::CancelRequest); }}),
    [](const ::testing::TestParamInfo<CancelWay>& p) { return std::string(p.param.name); });

TEST_F(SendCancelFlow, EnterWhileSendingStartsNoSecondSend) {
    const SharedTab t = tab();
    send_to_stalled(*t);
    for (const char* key : {"Return", "Ctrl+Return", "Return"}) {
        ASSERT_TRUE(pt::press_key(t->url_box, key));
    }
    // Leaves time for a wrongly started second send to reach the server before the connections are
    // counted.
    keep_running(std::chrono::milliseconds(200));
    EXPECT_EQ(stalled_.accepted(), 1);
    EXPECT_TRUE(sends(*t));
    ASSERT_TRUE(pt::press_key(t->url_box, "Escape"));
    ASSERT_TRUE(wait_until([&] { return history_lines().size() == 1; }));
    // In the same way, a second history line would have time to appear here.
    keep_running(std::chrono::milliseconds(100));
    EXPECT_EQ(history_lines().size(), 1u);
}

TEST_F(SendCancelFlow, TheCancelledSendsLateOutcomeNeverReplacesTheNextSend) {
    const SharedTab t = tab();
    send_to_stalled(*t);
    ASSERT_TRUE(pt::press_key(t->url_box, "Escape"));
    // The next send takes a second, long after the cancelled worker has delivered.
    type_url(*t, httpbin_server().url("/delay/1"));
    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    // The one history line belongs to the cancelled send, as the delayed one is still waiting for
    // its answer. From here on the late outcome could do harm, and the loop runs a little longer
    // to let it.
    ASSERT_TRUE(wait_until([&] { return history_lines().size() == 1; }));
    keep_running(std::chrono::milliseconds(100));
    EXPECT_TRUE(sends(*t)) << "the cancelled send's outcome ended the next one";
    EXPECT_EQ(t->busy.Visibility(), platform::Visibility::Visible);

    ASSERT_TRUE(wait_until([&] { return shows_result(*t); }));
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"200 OK\""), std::string::npos) << status;
    EXPECT_EQ(status.find("Cancelled"), std::string::npos) << status;
    const auto entries = history();
    // Checked before indexing. The cancelled send comes first because it ended first, though both
    // came from the same tab.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].error, "cancelled");
    EXPECT_EQ(entries[1].status, 200);
}

TEST_F(SendCancelFlow, ClosingATabCancelsItsSend) {
    const SharedTab first = tab();
    send_to_stalled(*first);
    // A second tab is opened first, so that closing the first one leaves the window with a tab to
    // look at.
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    const SharedTab second = tab();
    ASSERT_TRUE(pt::click_tab_close_button(tab_view(), 0));
    ASSERT_TRUE(wait_until([&] { return history_lines().size() == 1; }));
    EXPECT_EQ(history().at(0).error, "cancelled");
    EXPECT_TRUE(stalled_.wait_for_closed(1, std::chrono::seconds(30)));
    ASSERT_EQ(tabs_in_order().size(), 1u);
    // The outcome of the closed tab must not land in the one that remains, whose status area stays
    // without text.
    EXPECT_EQ(dump(second->status_host).find("Text="), std::string::npos);
}

TEST_F(SendCancelFlow, ClosingTheWindowCancelsEverySend) {
    send_to_stalled(*tab(), 1);
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    // The wait is for 2 connections because the first tab's send is still being held.
    send_to_stalled(*tab(), 2);
    ASSERT_TRUE(window().Close());
    // Both lines must be written even though the window is already closed; the wait keeps running
    // events meanwhile. The entries are then checked alike, since either send may end first.
    ASSERT_TRUE(wait_until([&] { return history_lines().size() == 2; }));
    for (const HistoryEntry& entry : history()) {
        EXPECT_EQ(entry.error, "cancelled");
    }
    EXPECT_TRUE(stalled_.wait_for_closed(2, std::chrono::seconds(30)));
}

}  // namespace
}  // namespace quorvel::testing

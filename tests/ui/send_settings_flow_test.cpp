// The Settings page and the Timing view on the real main window, driven as a user would.
#include <gtest/gtest.h>

#include <string>

#include "../request/test_servers.h"
#include "main_window_fixture.h"
#include "records/record_json.h"
#include "request_pages.h"
#include "ui/request_tab_page.h"
#include "ui/tab_loading.h"
#include "ui/timing_view.h"

namespace quorvel::testing {
namespace {

using testing_support::httpbin_server;

// Builds on the main window fixture like the send tests, with helpers for a finished send, the
// changed mark on the Settings header and the response views.
class SettingsFlow : public MainWindowTest {
  protected:
    // The base set-up is hidden by this function and has to be called here. The port check reports
    // a missing server once for the suite.
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
    }

    // Types the URL over the old one, sends with Enter and returns when the result shows, so
    // callers can read the status right away. Tests of refused sends do these steps themselves,
    // because they check the body with no wait.
    static void send(const RequestTab& t, std::string_view url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
        ASSERT_TRUE(pt::press_key(t.url_box, "Return"));
        ASSERT_TRUE(wait_until([&] { return shows_result(t); }));
    }

    // Reads only the visual mark; the accessible name of the header is checked separately.
    static bool marked(const RequestTab& t) {
        return t.settings_mark.Visibility() == platform::Visibility::Visible;
    }

    // The item is chosen with the Space key instead of a click, so the keyboard path is covered
    // too. Index 0 is the body, 1 the headers and 2 the timing.
    static void show_response_view(const RequestTab& t, std::uint32_t index) {
        const auto views = t.tab_item.Content()->FindNameAs<platform::SelectorBar>("ResponseTabs");
        ASSERT_TRUE(views);
        ASSERT_TRUE(pt::press_key(*views->Items().GetAt(index), "Space"));
    }
};

TEST_F(SettingsFlow, ASettingChangedFromTheKeyboardMarksThePageHeader) {
    const SharedTab t = tab();
    ASSERT_TRUE(show_request_page(*t, "Settings"));
    EXPECT_EQ(t->settings_page.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->auth_page.Visibility(), platform::Visibility::Collapsed);
    EXPECT_FALSE(marked(*t));
    EXPECT_EQ(t->settings_tab.AutomationName(), "Settings");
    // Item 1 is not the default and item 0 is. Going back to 0 must clear the mark again, so the
    // mark depends on the present values and not on whether something was touched.
    ASSERT_TRUE(pt::choose_combo_item(t->redirects_box, 1));
    EXPECT_TRUE(marked(*t));
    EXPECT_EQ(t->settings_tab.AutomationName(), "Settings (changed)");
    ASSERT_TRUE(pt::choose_combo_item(t->redirects_box, 0));
    EXPECT_FALSE(marked(*t));
    // A passphrase typed alone is seen once the page is left.
    ASSERT_TRUE(pt::type_text(t->passphrase_box, "pass"));
    // Any other page will do for leaving; the test uses Params once and Auth once.
    ASSERT_TRUE(show_request_page(*t, "Params"));
    EXPECT_TRUE(marked(*t));
    ASSERT_TRUE(show_request_page(*t, "Settings"));
    // Clearing the passphrase is likewise noticed only when the page is left, so the mark is
    // checked after the switch to Auth.
    ASSERT_TRUE(t->passphrase_box.Password(""));
    ASSERT_TRUE(show_request_page(*t, "Auth"));
    EXPECT_FALSE(marked(*t));
    // The proxy boxes take input only for an explicit proxy.
    EXPECT_EQ(t->proxy_url_box.IsEnabled(), false);
    // Item 2 is the explicit proxy. Choosing it enables the address box and counts as a change
    // even while that box is empty.
    ASSERT_TRUE(pt::choose_combo_item(t->proxy_mode_box, 2));
    EXPECT_EQ(t->proxy_url_box.IsEnabled(), true);
    EXPECT_TRUE(marked(*t));
}

TEST_F(SettingsFlow, BadSettingsRefuseTheSendWithALineNamingThem) {
    const SharedTab t = tab();
    ASSERT_TRUE(show_request_page(*t, "Settings"));
    const std::string missing = "/nonexistent/quorvel-ca.pem";
    struct Case {
        std::function<Status()> change;
        std::string line;
    };
    // The cases run in order on one tab, so each change starts from what the one before left.
    // Typing "s" into the default 60 gives "60s". A day is 24 * 60 * 60 = 86400 s, so 86401 is the
    // first value too long. The last case puts 60 back first, or the timeout would still be the
    // setting complained about.
    const std::vector<Case> cases = {
        {[&] { return pt::type_text(t->timeout_box, "s"); },
         "Timeout: \"60s\" is not a whole number of seconds"},
        {[&] { return t->timeout_box.Text("86401"); },
         "Timeout: 86401 s is longer than a day (86400 s)"},
        {[&] {
             static_cast<void>(t->timeout_box.Text("60"));
             return pt::type_text(t->ca_file_box, missing);
         },
         "CA bundle: cannot read \"" + missing + "\" (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(c.change());
        ASSERT_TRUE(pt::press_key(t->url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t->url_box, httpbin_server().url("/get")));
        ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
        // The message is read straight after the key press: these settings are checked before a
        // send starts, and the log stays empty as shown at the end.
        EXPECT_EQ(t->response_body.Text(), "Could not send request:\n\n" + c.line);
        EXPECT_TRUE(marked(*t));
    }
    EXPECT_TRUE(history_lines().empty());
}

TEST_F(SettingsFlow, ARedirectNotFollowedIsShownAndTheSettingsRoundTripThroughHistory) {
    const SharedTab t = tab();
    ASSERT_TRUE(show_request_page(*t, "Settings"));
    ASSERT_TRUE(pt::choose_combo_item(t->redirects_box, 1));
    // The default has to be emptied first, since typing 0 behind it would give 600.
    ASSERT_TRUE(t->timeout_box.Text(""));
    ASSERT_TRUE(pt::type_text(t->timeout_box, "0"));
    ASSERT_TRUE(pt::choose_combo_item(t->http_version_box, 1));
    // The 302 points to /get on the same server. With redirects off, the 302 itself is the final
    // result and its location header is there to read.
    send(*t, httpbin_server().url("/redirect-to?url=/get&status_code=302"));
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"302 Found\""), std::string::npos) << status;
    EXPECT_NE(t->response_headers.Text().value_or("").find("location: /get\n"), std::string::npos);

    const auto lines = history_lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto entry = read_history_entry(lines[0], plain_secret_codec());
    ASSERT_TRUE(entry) << entry.error().message;
    EXPECT_FALSE(entry->settings.follow_redirects);
    // The 0 must be stored as a value of its own and not be replaced by the default of 60.
    EXPECT_EQ(entry->settings.timeout_seconds, 0u);
    EXPECT_EQ(entry->settings.http_version, HttpVersion::Http11);
    ASSERT_TRUE(entry->timing);
    // Only one request was made, so there is one hop; a followed redirect would have made it two.
    EXPECT_EQ(entry->timing->hops.size(), 1u);

    // Loaded into a fresh tab, the settings come back and mark the header.
    const auto opened = open_request_tab(std::nullopt);
    ASSERT_TRUE(opened);
    const SharedTab fresh = tab();
    // Loading takes no tab argument, so the test first makes sure that the new tab is the current
    // one.
    ASSERT_EQ(fresh, *opened);
    // Checked before loading, so that the mark seen afterwards can only come from the loaded
    // settings.
    EXPECT_FALSE(marked(*fresh));
    ASSERT_TRUE(load_request_into_tab(*entry));
    EXPECT_TRUE(marked(*fresh));
    EXPECT_EQ(fresh->redirects_box.SelectedIndex(), 1);
    EXPECT_EQ(fresh->timeout_box.Text(), "0");
    EXPECT_EQ(fresh->http_version_box.SelectedIndex(), 1);
}

TEST_F(SettingsFlow, TheTimingViewShowsEveryHopWithItsFiguresForScreenReaders) {
    const SharedTab t = tab();
    // Redirects are left at their default here, so the 301 is followed to /get and the final
    // status is 200.
    send(*t, httpbin_server().url("/redirect-to?url=/get&status_code=301"));
    const std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"200 OK\""), std::string::npos) << status;
    // The elapsed time's tooltip gives the phases.
    const auto elapsed = t->status_host.Children().GetAt(1);
    ASSERT_TRUE(elapsed);
    const std::string tooltip = elapsed->ToolTip().value_or("");
    EXPECT_TRUE(tooltip.starts_with("DNS ")) << tooltip;
    EXPECT_TRUE(tooltip.ends_with(" ms (2 hops)")) << tooltip;

    show_response_view(*t, 2);
    EXPECT_EQ(t->response_timing.Visibility(), platform::Visibility::Visible);
    EXPECT_EQ(t->response_body.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Collapsed);
    const std::string timing = dump(t->timing_host);
    EXPECT_NE(timing.find("2 hops"), std::string::npos) << timing;
    // The positions in the dump give the order on screen: the redirect has to come before the
    // final answer.
    const auto first = timing.find("Text=\"301\"");
    const auto second = timing.find("Text=\"200\"");
    ASSERT_NE(first, std::string::npos) << timing;
    ASSERT_NE(second, std::string::npos) << timing;
    EXPECT_LT(first, second);
    // Each bar is named by its figures: what a screen reader reads in place of the picture.
    const auto lines = history_lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto entry = read_history_entry(lines[0], plain_secret_codec());
    ASSERT_TRUE(entry && entry->timing);
    EXPECT_EQ(entry->timing->hops.size(), 2u);
    // The bar names are checked in the markup built from the recorded timing, not in the dump.
    // Start times count from the beginning of the send, so hop 1 starts at 0.0 ms.
    const std::string markup = timing_view_markup(*entry->timing, false);
    EXPECT_NE(markup.find("AutomationProperties.Name=\"Hop 1 starts at 0.0 ms: DNS "),
              std::string::npos);
    EXPECT_NE(markup.find("AutomationProperties.Name=\"Hop 2 starts at "), std::string::npos);

    // Switching away must hide the timing view again, as only one response view is visible at a
    // time.
    show_response_view(*t, 1);
    EXPECT_EQ(t->response_timing.Visibility(), platform::Visibility::Collapsed);
    EXPECT_EQ(t->response_headers.Visibility(), platform::Visibility::Visible);
}

TEST_F(SettingsFlow, UnverifiedTlsAndCredentialsInTheClearAreMarkedBesideTheStatus) {
    const SharedTab t = tab();
    ASSERT_TRUE(show_request_page(*t, "Settings"));
    // Item 1 turns certificate checks off, without which the self-signed server would give an
    // error and not a 200.
    ASSERT_TRUE(pt::choose_combo_item(t->verify_tls_box, 1));
    send(*t, testing_support::self_signed_tls_server().url("/body?bytes=2", "https"));
    std::string status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"200 OK\""), std::string::npos) << status;
    EXPECT_NE(status.find("Text=\"TLS not verified\""), std::string::npos) << status;
    // No credentials were set for this send, so only the TLS mark may appear.
    EXPECT_EQ(status.find("credentials sent unencrypted"), std::string::npos) << status;
    const std::string timing = dump(t->timing_host);
    EXPECT_NE(timing.find("TLS certificates were not verified"), std::string::npos) << timing;

    // A bearer token to another machine over plain http (reached through a local proxy).
    ASSERT_TRUE(pt::choose_combo_item(t->verify_tls_box, 0));
    ASSERT_TRUE(pt::choose_combo_item(t->proxy_mode_box, 2));
    ASSERT_TRUE(pt::type_text(t->proxy_url_box,
                              "127.0.0.1:" + std::to_string(testing_support::raw_server().port())));
    ASSERT_TRUE(show_request_page(*t, "Auth"));
    ASSERT_TRUE(pt::choose_combo_item(t->auth_type_box, 2));
    ASSERT_TRUE(pt::type_text(t->bearer_token_box, "token"));
    // Names under .invalid do not resolve by design, so a 200 here shows that the proxy answered.
    send(*t, "http://example.invalid/x");
    status = dump(t->status_host);
    EXPECT_NE(status.find("Text=\"200 OK\""), std::string::npos) << status;
    EXPECT_NE(status.find("Text=\"credentials sent unencrypted\""), std::string::npos) << status;
    // The mark of the first send has to go when the next result replaces it.
    EXPECT_EQ(status.find("TLS not verified"), std::string::npos) << status;
    EXPECT_NE(dump(t->timing_host).find("Credentials sent unencrypted"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing

// The "Keep cookies" switch of the File menu driven as a user would, against a local server
// that sets cookies and answers the Cookie field it got: kept and sent again while on, kept
// across a restart in the sealed jar file, neither kept nor sent while off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../request/test_servers.h"
#include "main_window_fixture.h"
#include "request/cookie_jar.h"
#include "request/percent_encoding.h"
#include "ui/cookie_keeper.h"
#include "ui/cookies_window.h"
#include "ui/session_keeper.h"
#include "window_menu.h"

namespace quorvel::testing {
namespace {

using testing_support::upload_server;

class CookieFlow : public MainWindowTest {
  protected:
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(upload_server().port(), 0) << upload_server().error();
    }

    // The Cookie field the server got, after it answered with these Set-Cookie fields.
    static std::string send(std::initializer_list<std::string_view> set_cookies = {}) {
        std::string url = upload_server().url("/cookies?");
        for (const std::string_view cookie : set_cookies) {
            url += "set=" + percent_encode_component(cookie) + "&";
        }
        const SharedTab t = tab();
        EXPECT_TRUE(pt::press_key(t->url_box, "Ctrl+A"));
        EXPECT_TRUE(pt::type_text(t->url_box, url));
        EXPECT_TRUE(pt::press_key(t->url_box, "Return"));
        EXPECT_TRUE(wait_until([&] { return shows_result(*t); }));
        return t->response_body.Text().value_or("?");
    }

    static bool keep_cookies_checked() {
        return window_menu_item(MenuCommand::KeepCookies).IsChecked().value_or(false);
    }

    static void flip_switch() { ASSERT_TRUE(choose_window_menu(MenuCommand::KeepCookies)); }

    // Closes the window as the user does and builds it again on the same data folder.
    static void restart() {
        ASSERT_TRUE(choose_window_menu(MenuCommand::Exit));
        pt::process_events();
        ASSERT_FALSE(window().IsAlive());
        const Status created = create_main_window();
        ASSERT_TRUE(created) << created.error().message;
        ASSERT_TRUE(wait_until([] { return !restoring_session(); }));
    }
};

TEST_F(CookieFlow, KeptCookiesGoOutOnLaterSendsAndComeBackAfterARestartFromTheSealedJar) {
    EXPECT_FALSE(keep_cookies_checked());
    flip_switch();
    EXPECT_TRUE(keep_cookies_checked());
    EXPECT_NE(file_text(data_file("preferences.json")).find("\"keep_cookies\": true"),
              std::string::npos)
        << file_text(data_file("preferences.json"));

    EXPECT_EQ(send({"sid=secret-cookie-value; Max-Age=3600", "theme=dark; Path=/"}), "");
    const std::string carried = send();
    EXPECT_NE(carried.find("sid=secret-cookie-value"), std::string::npos) << carried;
    EXPECT_NE(carried.find("theme=dark"), std::string::npos) << carried;

    // Written a moment after the send, off the UI thread, with the values sealed.
    const std::filesystem::path jar = data_file("cookies.json");
    ASSERT_TRUE(wait_until([&] { return file_text(jar).find("\"sid\"") != std::string::npos; }));
    EXPECT_EQ(file_text(jar).find("secret-cookie-value"), std::string::npos) << file_text(jar);
    EXPECT_EQ(std::filesystem::status(jar).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A change just before the window closes is not lost with the debounce.
    EXPECT_EQ(send({"late=1; Max-Age=3600"}).find("late"), std::string::npos);
    restart();
    EXPECT_TRUE(keep_cookies_checked());
    const std::string after = send();
    EXPECT_NE(after.find("sid=secret-cookie-value"), std::string::npos) << after;
    EXPECT_NE(after.find("late=1"), std::string::npos) << after;
}

TEST_F(CookieFlow, WhileOffNoCookieIsKeptOrSentAndTheSwitchStaysOffAfterARestart) {
    flip_switch();
    send({"sid=one; Max-Age=3600"});
    flip_switch();
    EXPECT_FALSE(keep_cookies_checked());
    EXPECT_EQ(send({"other=two; Max-Age=3600"}), "");
    EXPECT_EQ(send(), "");
    restart();
    EXPECT_FALSE(keep_cookies_checked());
    EXPECT_EQ(send(), "");
    // What was kept before the switch went off is still kept, and only that.
    flip_switch();
    EXPECT_EQ(send(), "sid=one");
}

TEST_F(CookieFlow, ADamagedJarIsKeptAsideAndTheJarStartsEmpty) {
    flip_switch();
    send({"sid=one; Max-Age=3600"});
    ASSERT_TRUE(choose_window_menu(MenuCommand::Exit));
    pt::process_events();
    std::ofstream(data_file("cookies.json"), std::ios::trunc) << "[{\"domain\": 1}]";
    const Status created = create_main_window();
    ASSERT_TRUE(created) << created.error().message;
    EXPECT_TRUE(std::filesystem::exists(data_file("cookies.json.damaged")));
    EXPECT_TRUE(keep_cookies_checked());
    EXPECT_EQ(send(), "");
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

// The Cookies window over a jar of three cookies on two hosts.
class CookiesWindowFlow : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        kept_cookie_jar()->replace_all(std::vector<KeptCookie>{
            {"api.test", false, "/", false, false, 0, "sid", "first-secret"},
            {"api.test", true, "/v1", true, true, 4'102'444'800, "theme", "dark-secret"},
            {"other.test", false, "/", false, false, 0, "lang", "en-secret"}});
        ASSERT_TRUE(choose_window_menu(MenuCommand::ShowCookies));
        pt::process_events();
        const auto open = cookies_window_if_open();
        ASSERT_TRUE(open);
        cookies_ = *open;
        list_ = find<platform::ListView>("CookieList");
    }

    template <class Kind>
    Kind find(std::string_view name) const {
        auto root = cookies_.Content();
        EXPECT_TRUE(root);
        auto found = root->As<platform::Grid>()->FindNameAs<Kind>(name);
        EXPECT_TRUE(found) << name;
        return found.value_or(Kind{});
    }

    void press(std::string_view button) const {
        ASSERT_TRUE(pt::click(find<platform::Button>(button)));
        pt::process_events();
    }

    // Each row as "host path name value expiry".
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        const auto items = list_.Items();
        for (std::uint32_t k = 0; k < items.Size().value_or(0); ++k) {
            const auto row = items.GetAt(k)->As<platform::Grid>().value();
            std::string text;
            for (const char* part : {"RowHost", "RowPath", "RowName", "RowValue", "RowExpires"}) {
                text += row.FindNameAs<platform::TextBlock>(part)->Text().value_or("?");
                text += part == std::string_view("RowExpires") ? "" : " ";
            }
            out.push_back(text);
        }
        return out;
    }

    std::vector<std::string> kept_names() const {
        std::vector<std::string> names;
        for (const KeptCookie& cookie : kept_cookie_jar()->cookies()) {
            names.push_back(cookie.name);
        }
        return names;
    }

    platform::Window cookies_;
    platform::ListView list_;
};

TEST_F(CookiesWindowFlow, ListsEveryCookieWithItsValueHiddenUntilShown) {
    const std::string later = cookie_expiry_text(4'102'444'800);
    EXPECT_EQ(rows(), (std::vector<std::string>{"api.test / sid •••••••• Session",
                                                "api.test /v1 theme •••••••• " + later,
                                                "other.test / lang •••••••• Session"}));
    // No value in a row's accessible name, shown or not.
    const auto first = list_.Items().GetAt(0)->As<platform::Grid>().value();
    EXPECT_EQ(first.AutomationName().value_or("?"), "sid, api.test/, Session");
    EXPECT_TRUE(cookie_expiry_text(4'102'444'800).starts_with("2100-01-0")) << later;

    // The reveal is a button: Tab reaches it, Space presses it.
    const auto reveal = find<platform::Button>("RevealButton");
    ASSERT_TRUE(pt::press_key(reveal, "Space"));
    pt::process_events();
    EXPECT_EQ(rows()[1], "api.test /v1 theme dark-secret " + later);
    EXPECT_EQ(reveal.AutomationName().value_or("?"), "Hide values");
    EXPECT_EQ(first.AutomationName().value_or("?"), "sid, api.test/, Session");
    press("RevealButton");
    EXPECT_EQ(rows()[1], "api.test /v1 theme •••••••• " + later);

    for (const char* name :
         {"RevealButton", "DeleteButton", "DeleteHostButton", "ClearButton", "CookieList"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(find<platform::UIElement>(name).AutomationName().value_or("").empty());
    }
}

TEST_F(CookiesWindowFlow, DeletesOneAHostsOrAfterAskingAllAndTheJarFileFollows) {
    ASSERT_TRUE(list_.SelectedIndex(1));
    press("DeleteButton");
    EXPECT_EQ(kept_names(), (std::vector<std::string>{"sid", "lang"}));
    EXPECT_EQ(rows().size(), 2u);

    // The Delete key on a row does the same.
    ASSERT_TRUE(list_.SelectedIndex(1));
    ASSERT_TRUE(pt::press_key(list_, "Delete"));
    pt::process_events();
    EXPECT_EQ(kept_names(), (std::vector<std::string>{"sid"}));

    kept_cookie_jar()->replace_all(
        std::vector<KeptCookie>{{"api.test", false, "/", false, false, 0, "sid", "s"},
                                {"api.test", false, "/v1", false, false, 0, "theme", "t"},
                                {"other.test", false, "/", false, false, 0, "lang", "l"}});
    press("RevealButton");  // lists the jar again
    ASSERT_TRUE(list_.SelectedIndex(0));
    press("DeleteHostButton");
    EXPECT_EQ(kept_names(), (std::vector<std::string>{"lang"}));

    // Clear all asks first: Cancel keeps the cookie, the primary button deletes it.
    press("ClearButton");
    auto asked = pt::open_dialog(cookies_);
    ASSERT_TRUE(asked && *asked);
    ASSERT_TRUE(pt::click_dialog_button(**asked, pt::DialogButton::Close));
    pt::process_events();
    EXPECT_EQ(kept_names(), (std::vector<std::string>{"lang"}));
    press("ClearButton");
    asked = pt::open_dialog(cookies_);
    ASSERT_TRUE(asked && *asked);
    ASSERT_TRUE(pt::click_dialog_button(**asked, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_TRUE(kept_names().empty());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(find<platform::Button>("ClearButton").IsEnabled().value_or(true), false);

    // What the window deleted is gone from the file too after a restart.
    ASSERT_TRUE(choose_window_menu(MenuCommand::Exit));
    pt::process_events();
    EXPECT_FALSE(cookies_window_if_open());
    const Status created = create_main_window();
    ASSERT_TRUE(created) << created.error().message;
    EXPECT_TRUE(kept_names().empty());
}

}  // namespace
}  // namespace quorvel::testing

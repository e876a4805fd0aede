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

// Loading into an untouched tab or beside a touched one, the tab shortcuts (Ctrl+L,
// Ctrl+Shift+T, Ctrl+Q), tab tool tips, and the open tabs coming back after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "error_output.h"
#include "main_window_fixture.h"
#include "request_pages.h"
#include "storage/session_file.h"
#include "ui/main_window_history_host.h"
#include "ui/menu_tables.h"
#include "ui/send_command.h"
#include "ui/session_keeper.h"
#include "ui/session_writer.h"
#include "ui/tab_loading.h"
#include "ui/untouched_tab.h"
#include "window_menu.h"

namespace quorvel::testing {
namespace {

namespace fs = std::filesystem;

class TabSession : public MainWindowTest {
  protected:
    static void replace_url(const RequestTab& t, std::string_view url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
    }

    static HistoryEntry request_of(const RequestTab& t) {
        auto read = read_tab_request(t);
        EXPECT_TRUE(read) << read.error().message;
        return request_part(read.value_or(HistoryEntry{}));
    }

    static std::string selected_in(const RequestTab& t, std::string_view bar_name) {
        auto bar = t.tab_item.Content()->FindNameAs<platform::SelectorBar>(bar_name);
        auto selected =
            bar ? bar->SelectedItem() : Result<std::optional<platform::SelectorBarItem>>{};
        return selected && *selected ? (*selected)->Text().value_or("?") : "none";
    }

    static std::vector<std::string> urls_in_order() {
        std::vector<std::string> urls;
        for (const SharedTab& t : tabs_in_order()) {
            urls.push_back(t->url_box.Text().value_or("?"));
        }
        return urls;
    }

    // Closes the window as the user does and builds it again on the same data folder, as the
    // next start of the program does, until every saved tab is open.
    void restart() {
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Q"));
        pt::process_events();
        ASSERT_FALSE(window().IsAlive());
        const Status created = create_main_window();
        ASSERT_TRUE(created) << created.error().message;
        ASSERT_TRUE(wait_until([] { return !restoring_session(); }));
    }

    static HistoryEntry stored(std::string url) {
        HistoryEntry entry;
        entry.timestamp = 1'700'000'000;
        entry.method = "PUT";
        entry.url = std::move(url);
        entry.headers = {{"Accept", "application/json", true}};
        entry.body_type = "JSON";
        entry.body = "{\"stored\": true}";
        entry.status = 200;
        return entry;
    }
};

// Whether a load replaces the selected tab's request, for each way of leaving a tab: a tab is
// replaced only while it holds what it was opened, loaded or sent with.
TEST_F(TabSession, ALoadGoesIntoTheSelectedTabOnlyWhileItIsUntouched) {
    struct Case {
        const char* name;
        std::function<void(const RequestTab&)> act;
        bool replaced;
    };
    const auto load = [](std::string url) {
        ASSERT_TRUE(main_window_history_host().load_entry(stored(std::move(url))));
    };
    const std::vector<Case> cases = {
        {"a new tab", [](const RequestTab&) {}, true},
        {"a URL typed", [](const RequestTab& t) { ASSERT_TRUE(pt::type_text(t.url_box, "x")); },
         false},
        {"a URL typed and erased again",
         [](const RequestTab& t) {
             ASSERT_TRUE(pt::type_text(t.url_box, "x"));
             ASSERT_TRUE(pt::press_key(t.url_box, "Backspace"));
         },
         true},
        {"another method chosen",
         [](const RequestTab& t) { ASSERT_TRUE(pt::choose_combo_item(t.method_box, 1)); }, false},
        {"a header typed",
         [](const RequestTab& t) {
             ASSERT_TRUE(show_request_page(t, "Headers"));
             ASSERT_TRUE(pt::type_text(row_key(t.headers_list, 0), "X-Typed"));
         },
         false},
        {"a body typed",
         [](const RequestTab& t) {
             ASSERT_TRUE(show_request_page(t, "Body"));
             ASSERT_TRUE(pt::choose_combo_item(t.body_type_box, 2));
             ASSERT_TRUE(pt::type_text(t.body_box, "text"));
         },
         false},
        {"a password typed",
         [](const RequestTab& t) {
             ASSERT_TRUE(show_request_page(t, "Auth"));
             ASSERT_TRUE(pt::choose_combo_item(t.auth_type_box, 1));
             ASSERT_TRUE(pt::type_text(t.basic_password_box, "pw"));
         },
         false},
        {"only another page shown",
         [](const RequestTab& t) { ASSERT_TRUE(show_request_page(t, "Cookies")); }, true},
        {"loaded and left alone", [&](const RequestTab&) { load("https://earlier.test/"); }, true},
        {"loaded, then edited",
         [&](const RequestTab&) {
             load("https://earlier.test/");
             ASSERT_TRUE(pt::type_text(tab()->url_box, "/more"));
         },
         false},
        {"sent and left alone",
         [](const RequestTab& t) {
             ASSERT_TRUE(pt::type_text(t.url_box, "http://127.0.0.1:1/"));
             ASSERT_TRUE(pt::press_key(t.url_box, "Return"));
             ASSERT_TRUE(wait_until([&] { return shows_result(t); }));
         },
         true},
        {"sent, then edited",
         [](const RequestTab& t) {
             ASSERT_TRUE(pt::type_text(t.url_box, "http://127.0.0.1:1/"));
             ASSERT_TRUE(pt::press_key(t.url_box, "Return"));
             ASSERT_TRUE(wait_until([&] { return shows_result(t); }));
             ASSERT_TRUE(pt::type_text(t.url_box, "x"));
         },
         false},
        {"a duplicate of a typed tab",
         [](const RequestTab& t) {
             ASSERT_TRUE(pt::type_text(t.url_box, "https://typed.test/"));
             ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+D"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
        // A tab on its right, so that "beside" differs from "at the end".
        const SharedTab right = tab();
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
        ASSERT_TRUE(tab_view().SelectedItem(right->tab_item));
        c.act(*tab());
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        const SharedTab before = tab();
        const HistoryEntry typed = request_of(*before);
        const std::size_t count = tabs_in_order().size();
        const std::uint32_t position = tab_position(before->tab_id)->index;

        ASSERT_TRUE(main_window_history_host().load_entry(stored("https://loaded.test/")));
        const SharedTab shown = tab();
        EXPECT_EQ(request_of(*shown), request_part(stored("https://loaded.test/")));
        EXPECT_TRUE(tab_is_untouched(*shown));
        if (c.replaced) {
            EXPECT_EQ(shown, before);
            EXPECT_EQ(tabs_in_order().size(), count);
        } else {
            EXPECT_NE(shown, before);
            EXPECT_EQ(request_of(*before), typed);
            EXPECT_EQ(tabs_in_order().size(), count + 1);
            EXPECT_EQ(tab_position(shown->tab_id)->index, position + 1);
        }
    }
}

TEST_F(TabSession, CtrlLSelectsTheUrlBoxFromAnywhereInTheWindow) {
    const SharedTab t = tab();
    ASSERT_TRUE(pt::type_text(t->url_box, "https://old.test/path"));
    ASSERT_TRUE(show_request_page(*t, "Body"));
    ASSERT_TRUE(pt::choose_combo_item(t->body_type_box, 2));
    for (const auto& [name, from] : {std::pair{"body", platform::UIElement(t->body_box)},
                                     std::pair{"Send", platform::UIElement(t->send_button)},
                                     std::pair{"method", platform::UIElement(t->method_box)}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(pt::press_key(from, "Ctrl+L"));
        const auto focused = pt::focused_element();
        ASSERT_TRUE(focused && *focused);
        EXPECT_TRUE(**focused == t->url_box);
    }
    ASSERT_TRUE(pt::type_text(t->url_box, "https://new.test/"));
    EXPECT_EQ(t->url_box.Text(), "https://new.test/");
    EXPECT_EQ(t->body_box.Text(), "");
}

// Closed tabs come back last closed first, each where it stood, as it was typed; twenty at
// most are kept.
TEST_F(TabSession, CtrlShiftTReopensClosedTabsInTheirPlaces) {
    const platform::MenuFlyoutItem reopen = window_menu_item(MenuCommand::ReopenClosedRequest);
    EXPECT_EQ(reopen.IsEnabled(), false);
    replace_url(*tab(), "a");
    for (const char* url : {"b", "c", "d"}) {
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
        replace_url(*tab(), url);
    }
    const SharedTab b = tabs_in_order()[1];
    ASSERT_TRUE(tab_view().SelectedItem(b->tab_item));
    ASSERT_TRUE(show_request_page(*b, "Body"));
    ASSERT_TRUE(pt::choose_combo_item(b->body_type_box, 1));
    ASSERT_TRUE(pt::type_text(b->body_box, "{\"b\": 2}"));
    const HistoryEntry typed_b = request_of(*b);
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));  // b
    ASSERT_TRUE(tab_view().SelectedItem(tabs_in_order()[2]->tab_item));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));  // d
    EXPECT_EQ(urls_in_order(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(reopen.IsEnabled(), true);

    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+T"));
    EXPECT_EQ(urls_in_order(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(tab()->url_box.Text(), "d");
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+T"));
    EXPECT_EQ(urls_in_order(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(request_of(*tab()), typed_b);
    EXPECT_EQ(selected_in(*tab(), "RequestTabs"), "Body");
    EXPECT_EQ(reopen.IsEnabled(), false);
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+T"));  // nothing left
    EXPECT_EQ(urls_in_order().size(), 4u);

    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
        replace_url(*tab(), "closed " + std::to_string(i));
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
    }
    std::vector<std::string> reopened;
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+T"));
    }
    for (const std::string& url : urls_in_order()) {
        if (url.starts_with("closed ")) {
            reopened.push_back(url);
        }
    }
    ASSERT_EQ(reopened.size(), 20u);
    EXPECT_EQ(reopened.front(), "closed 5");
    EXPECT_EQ(reopened.back(), "closed 24");
}

TEST_F(TabSession, ATabToolTipIsTheMethodAndWholeUrlWithoutItsPassword) {
    struct Case {
        std::string url;
        std::string tip;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"https://api.test/v1/items?page=2#top", "GET https://api.test/v1/items?page=2#top",
         "api.test/v1/items?page=2#top"},
        {"  http://ann:s3cret@host.test:8080/p  ", "GET http://ann:***@host.test:8080/p",
         "ann:***@host.test:8080/p"},
        {"ann:p@ss@host.test/x?q=a@b", "GET ann:***@host.test/x?q=a@b",
         "ann:***@host.test/x?q=a@b"},
        {"https://token@host.test/", "GET https://token@host.test/", "token@host.test/"},
        {"https://host.test/a:b@c", "GET https://host.test/a:b@c", "host.test/a:b@c"},
        {"", "GET ", "New request"},
    };
    const SharedTab t = tab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(t->url_box.Text(c.url));
        EXPECT_EQ(t->tab_item.TabToolTip(), c.tip);
        EXPECT_EQ(t->header_title.Text(), c.title);
    }
    ASSERT_TRUE(pt::press_key(t->method_box, "Ctrl+A"));
    ASSERT_TRUE(pt::type_text(t->method_box, "PURGE"));
    ASSERT_TRUE(pt::press_key(t->method_box, "Return"));
    ASSERT_TRUE(t->url_box.Text("https://one.test/"));
    EXPECT_EQ(t->tab_item.TabToolTip(), "PURGE https://one.test/");
}

// Everything typed into the tabs, their order, pages and the selected tab survive a restart;
// the secrets are sealed in the file, the responses are not kept.
TEST_F(TabSession, ARestartBringsBackTheTabsAsTyped) {
    const SharedTab first = tab();
    replace_url(*first, "https://one.test/items");
    ASSERT_TRUE(show_request_page(*first, "Headers"));
    ASSERT_TRUE(pt::type_text(row_key(first->headers_list, 0), "X-One"));
    ASSERT_TRUE(show_request_page(*first, "Auth"));
    ASSERT_TRUE(pt::choose_combo_item(first->auth_type_box, 2));
    ASSERT_TRUE(pt::type_text(first->bearer_token_box, "tok-SECRET-1"));

    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    HistoryEntry loaded = stored("https://two.test/");
    loaded.auth = {AuthKind::Basic, "ann", "pw-SECRET-2", "", "", "", false};
    ASSERT_TRUE(load_request_into_tab(loaded));
    const SharedTab second = tab();
    ASSERT_TRUE(show_request_page(*second, "Body"));

    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    const SharedTab third = tab();
    replace_url(*third, "http://127.0.0.1:1/three");
    ASSERT_TRUE(pt::press_key(third->url_box, "Return"));  // a response that is not kept
    ASSERT_TRUE(wait_until([&] { return shows_result(*third); }));
    const auto views = third->tab_item.Content()->FindNameAs<platform::SelectorBar>("ResponseTabs");
    ASSERT_TRUE(views);
    ASSERT_TRUE(pt::click(*views->Items().GetAt(1)));

    ASSERT_TRUE(tab_view().SelectedItem(second->tab_item));
    std::vector<HistoryEntry> typed;
    for (const SharedTab& t : tabs_in_order()) {
        typed.push_back(request_of(*t));
    }

    restart();
    const std::vector<SharedTab> tabs = tabs_in_order();
    ASSERT_EQ(tabs.size(), 3u);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(request_of(*tabs[i]), typed[i]);
        EXPECT_EQ(tabs[i]->response_placeholder.Visibility(), platform::Visibility::Visible);
    }
    EXPECT_EQ(tab(), tabs[1]);
    EXPECT_EQ(selected_in(*tabs[0], "RequestTabs"), "Auth");
    EXPECT_EQ(selected_in(*tabs[1], "RequestTabs"), "Body");
    EXPECT_EQ(selected_in(*tabs[2], "ResponseTabs"), "Headers");
    // Untouched before the restart, untouched after it: a load may still replace it.
    EXPECT_TRUE(tab_is_untouched(*tabs[1]));
    EXPECT_FALSE(tab_is_untouched(*tabs[0]));
    EXPECT_EQ(tabs[0]->tab_item.TabToolTip(), "GET https://one.test/items");

    const std::string text = file_text(data_file("session.json"));
    EXPECT_EQ(text.find("tok-SECRET-1"), std::string::npos);
    EXPECT_EQ(text.find("pw-SECRET-2"), std::string::npos);
    EXPECT_NE(text.find("\"token\": \"quorvel-sealed:1:"), std::string::npos);
    EXPECT_EQ(fs::status(data_file("session.json")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A change is written a moment later without the window closing, so that a crash loses little.
TEST_F(TabSession, AChangeIsWrittenSoonWhileTheWindowStaysOpen) {
    replace_url(*tab(), "https://first.test/");
    ASSERT_TRUE(wait_until([&] {
        return file_text(data_file("session.json")).find("https://first.test/") !=
               std::string::npos;
    }));
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+T"));
    replace_url(*tab(), "https://second.test/");
    ASSERT_TRUE(wait_until([&] {
        return file_text(data_file("session.json")).find("https://second.test/") !=
               std::string::npos;
    }));
    EXPECT_NE(file_text(data_file("session.json")).find("\"selected\": 1"), std::string::npos);
}

// A damaged session file: the start has one fresh tab, says so in one line, and keeps the file
// aside with its bytes, where the next save does not reach it.
TEST_F(TabSession, ADamagedSessionStartsWithOneNewTabAndIsKeptAside) {
    ASSERT_TRUE(window().Close());
    pt::process_events();
    const std::string damaged = "{\"selected\": 0, \"tabs\": [{\"request\": ";
    { std::ofstream(data_file("session.json"), std::ios::binary) << damaged; }
    const std::string errors = program_errors([] {
        const Status created = create_main_window();
        ASSERT_TRUE(created) << created.error().message;
        pt::process_events();
    });
    ASSERT_EQ(tabs_in_order().size(), 1u);
    EXPECT_EQ(tab()->url_box.Text(), "");
    std::vector<fs::path> aside;
    for (const auto& item : fs::directory_iterator(data_file(""))) {
        if (item.path().filename().string().starts_with("session.json.damaged-")) {
            aside.push_back(item.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(file_text(aside.front()), damaged);
    EXPECT_TRUE(errors.starts_with("open tabs not restored: " + data_file("session.json").string() +
                                   " is damaged: "))
        << errors;
    EXPECT_TRUE(errors.ends_with("; it is kept as " + aside.front().string() + "\n")) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);

    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Q"));
    pt::process_events();
    EXPECT_FALSE(window().IsAlive());
    EXPECT_EQ(file_text(aside.front()), damaged);
    EXPECT_NE(file_text(data_file("session.json")).find("\"tabs\": ["), std::string::npos);
}

// Sessions handed over faster than they are written: the file ends with the last one, the
// one written at once lands after every earlier one, and a failing write says so once.
TEST(SessionWriter, TheLastSessionHandedOverIsTheOneThatStays) {
    const fs::path folder =
        fs::temp_directory_path() / ("quorvel-writer-" + std::to_string(getpid()));
    fs::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const auto session_of = [](int n) {
        Session session;
        session.tabs.resize(static_cast<std::size_t>(n % 3) + 1);
        session.tabs.front().request.url = "https://tab.test/" + std::to_string(n);
        return session;
    };
    const auto loaded = [] {
        auto load = load_session();
        return load && load->session ? *load->session : Session{};
    };
    SessionWriter writer;
    for (int n = 0; n < 50; ++n) {
        writer.write_later(session_of(n));
    }
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(loaded(), session_of(49));
    for (int n = 50; n < 100; ++n) {
        writer.write_later(session_of(n));
    }
    ASSERT_TRUE(writer.write_now(session_of(1000)));
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(loaded(), session_of(1000));

    // A plain file where the data folder should be fails every write.
    fs::remove_all(folder / "Quorvel");
    std::ofstream(folder / "Quorvel") << "in the way";
    const std::string errors = program_errors([&] {
        writer.write_later(session_of(1));
        EXPECT_TRUE(writer.finish());
        writer.write_later(session_of(2));
        EXPECT_TRUE(writer.finish());
    });
    EXPECT_TRUE(errors.starts_with("could not save the open tabs: ")) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace quorvel::testing

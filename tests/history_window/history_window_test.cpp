// The history window opened for a fake host on the offscreen platform and driven as a user
// would: typing, clicking, double-clicking, pressing keys and answering its dialogs.

#include "history_window/history_window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/detached_thread.h"
#include "fake_history_host.h"
#include "history_window/day_groups.h"
#include "history_window/history_read.h"
#include "history_window/history_refresh.h"
#include "history_window/history_rows.h"
#include "history_window/history_search.h"
#include "history_window/history_window_state.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "row_texts.h"
#include "storage/favorites_file.h"
#include "storage/history_log.h"

namespace quorvel::testing {
namespace {

namespace pt = platform::testing;

HistoryEntry sent(std::string method, std::string url, std::uint16_t status = 200) {
    HistoryEntry entry;
    entry.timestamp = 1'700'000'000;
    entry.method = std::move(method);
    entry.url = std::move(url);
    entry.body_type = "None";
    entry.status = status;
    entry.elapsed_ms = 12;
    return entry;
}

Favorite saved(std::string name, HistoryEntry entry) {
    return {std::move(name), std::move(entry)};
}

// The data in a fresh folder and no main window: the host is a fake.
class HistoryWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { pt::ensure_test_application(); }

    // The day headers are reckoned at the time every entry of sent() was sent, unless a test
    // moves the clock.
    static std::int64_t fixed_clock() { return clock_now; }
    static inline std::int64_t clock_now = 0;

    void SetUp() override {
        clock_now = 1'700'000'000;
        set_day_header_clock(fixed_clock);
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorvel-history-" + std::to_string(getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setenv("LOCALAPPDATA", folder_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }

    void TearDown() override {
        hold_history_reads(false);
        close_history_window();
        set_day_header_clock(nullptr);
        // No read may go on into the next test's folder.
        EXPECT_TRUE(wait_for_history_reads(0, std::chrono::seconds(30)));
        pt::process_events();
        EXPECT_EQ(history_window_if_any(), nullptr);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path data_file(std::string_view name) const {
        return folder_ / "Quorvel" / name;
    }

    // Appended in order, so the last one is the newest.
    static void write_history(const std::vector<HistoryEntry>& entries) {
        for (const HistoryEntry& entry : entries) {
            const Status appended = append_history_entry(entry);
            ASSERT_TRUE(appended) << appended.error().message;
        }
    }

    // A send's completion as the program makes it: the entry appended to the log, then handed
    // to the open window on the UI thread (later, when `deliver` is false).
    static AppendedHistoryEntry send_live(const HistoryEntry& entry, bool deliver = true) {
        Result<HistoryLinePlace> placed = append_placed_history_entry(entry);
        EXPECT_TRUE(placed) << placed.error().message;
        AppendedHistoryEntry appended{entry, placed.value_or(HistoryLinePlace{})};
        if (deliver) {
            show_appended_entry(appended);
        }
        return appended;
    }

    // Added from the last to the first, so the file lists them in the order given.
    static void write_favorites(const std::vector<Favorite>& favorites) {
        for (auto it = favorites.rbegin(); it != favorites.rend(); ++it) {
            const Status added = add_favorite(*it);
            ASSERT_TRUE(added) << added.error().message;
        }
    }

    // Opens the window and, unless reads are held, waits until its log has been read.
    void open_history(bool until_read = true) {
        const Status opened = open_history_window(host_);
        ASSERT_TRUE(opened) << opened.error().message;
        ASSERT_NE(history_window_if_any(), nullptr);
        pt::process_events();
        if (until_read) {
            ASSERT_TRUE(wait_until_read());
        }
    }

    // Runs the event loop until the open window has its log; a read that never ends fails the
    // test after half a minute instead of hanging it.
    static bool wait_until_read() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (history_window_if_any() != nullptr && state().reading != 0) {
            if (std::chrono::steady_clock::now() > give_up) {
                return false;
            }
            pt::process_events();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pt::process_events();
        return true;
    }

    static HistoryWindow& state() { return *history_window_if_any(); }

    static platform::SelectorBar pages() {
        return state().window.Content()->FindNameAs<platform::SelectorBar>("Pages").value();
    }

    static void choose_page(std::uint32_t index) {
        ASSERT_TRUE(pt::click(pages().Items().GetAt(index).value()));
    }

    // Text `column` of every row of the list (1: the URL of a history row, the name of a
    // favorite row).
    static std::vector<std::string> column(std::size_t index) {
        std::vector<std::string> texts;
        const auto items = state().list.Items();
        for (std::uint32_t i = 0; i < items.Size().value_or(0); ++i) {
            const auto row = row_texts(items.GetAt(i).value());
            texts.push_back(index < row.size() ? row[index] : "?");
        }
        return texts;
    }

    static std::string summary() { return state().summary.Text().value_or("?"); }
    static bool action_enabled() { return state().action_button.IsEnabled().value_or(false); }

    static void search(std::string_view text) {
        ASSERT_TRUE(pt::press_key(state().search_box, "Ctrl+A"));
        ASSERT_TRUE(pt::press_key(state().search_box, "Delete"));
        ASSERT_TRUE(pt::type_text(state().search_box, text));
    }

    static platform::ContentDialog open_dialog() {
        const auto dialog = pt::open_dialog(state().window);
        EXPECT_TRUE(dialog && *dialog);
        return dialog && *dialog ? **dialog : platform::ContentDialog{};
    }

    static std::string dialog_text(const platform::ContentDialog& dialog, std::string_view name) {
        return dialog.FindNameAs<platform::TextBlock>(name).value().Text().value_or("?");
    }

    // The URLs the host was asked to load, in order.
    std::vector<std::string> loaded_urls() const {
        std::vector<std::string> urls;
        urls.reserve(host_.loaded.size());
        for (const HistoryEntry& entry : host_.loaded) {
            urls.push_back(entry.url);
        }
        return urls;
    }

    FakeHistoryHost host_;
    std::filesystem::path folder_;
    static inline int serial_ = 0;
};

TEST_F(HistoryWindowTest, OpensFilledOnTheHistoryPageAndTypingFiltersIt) {
    write_history({sent("GET", "https://api.test/users"), sent("POST", "https://api.test/orders"),
                   sent("DELETE", "https://api.test/orders/7", 404),
                   sent("GET", "https://beef.test/404")});
    open_history();
    EXPECT_EQ(state().window.Title(), "History and favorites");
    const auto placement = state().window.GetPlacement();
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->width, 960);
    EXPECT_EQ(placement->height, 680);
    EXPECT_EQ(state().window.IsVisible(), true);
    EXPECT_EQ(state().search_box.PlaceholderText(),
              "Search by method, URL, status, parameter, header, cookie or body");
    EXPECT_EQ(state().action_label.Text(), "Clear history");

    struct Case {
        std::string query;
        std::vector<std::string> urls;
        std::string summary;
        bool action_enabled;
    };
    const Case cases[] = {
        {"",
         {"https://beef.test/404", "https://api.test/orders/7", "https://api.test/orders",
          "https://api.test/users"},
         "4 requests. Double-click one to load it.",
         true},
        {"  get ",
         {"https://beef.test/404", "https://api.test/users"},
         "2 of 4 requests match. Double-click one to load it.",
         true},
        {"404",
         {"https://beef.test/404", "https://api.test/orders/7"},
         "2 of 4 requests match. Double-click one to load it.",
         true},
        {"ORDERS/",
         {"https://api.test/orders/7"},
         "1 of 4 requests match. Double-click one to load it.",
         true},
        {"nothing like it", {}, "No matches among 4 requests.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        search(c.query);
        EXPECT_EQ(column(1), c.urls);
        EXPECT_EQ(summary(), c.summary);
        EXPECT_EQ(action_enabled(), c.action_enabled);
        EXPECT_EQ(state().list.SelectedIndex(), c.urls.empty() ? -1 : 0);
        EXPECT_EQ(state().search_box.Text(), c.query);
    }
}

// Rows stay in place while their entries stay shown; after every keystroke the list must still
// read exactly as rows newly built for the matches would.
TEST_F(HistoryWindowTest, EveryKeystrokeShowsTheRowsOfExactlyTheMatches) {
    std::vector<HistoryEntry> entries;
    const char* const words[] = {"alpha", "beta", "gamma", "alphabet", "bet"};
    for (int i = 0; i < 40; ++i) {
        HistoryEntry entry =
            sent(i % 3 == 0 ? "POST" : "GET",
                 "https://api.test/" + std::string(words[i % 5]) + "/" + std::to_string(i),
                 static_cast<std::uint16_t>(i % 2 == 0 ? 200 : 404));
        if (i % 4 == 0) {
            entry.error = "connection refused";
            entry.status.reset();
        }
        entries.push_back(std::move(entry));
    }
    write_history(entries);
    write_favorites({saved("alpha", entries[0]), saved("other", entries[1])});
    const std::vector<HistoryEntry> newest_first(entries.rbegin(), entries.rend());
    open_history();

    const auto expect_rows_of = [&](const std::string& query) {
        SCOPED_TRACE("query \"" + query + "\"");
        const ShownRows expected = shown_rows(std::span(newest_first), query);
        const auto items = state().list.Items();
        ASSERT_EQ(items.Size(), expected.indices.size());
        std::vector<std::int64_t> times;
        times.reserve(expected.indices.size());
        for (const std::size_t index : expected.indices) {
            times.push_back(newest_first[index].timestamp);
        }
        const std::vector<std::string> headers = day_headers(times, clock_now);
        for (std::uint32_t i = 0; i < expected.indices.size(); ++i) {
            const HistoryRowContent row = history_row_content(newest_first[expected.indices[i]]);
            const auto element = items.GetAt(i).value();
            std::vector<std::string> texts = {row.method, row.url, row.detail, row.badge.text,
                                              row.local_time};
            if (!headers[i].empty()) {
                texts.push_back(headers[i]);
            }
            EXPECT_EQ(row_texts(element), texts);
            EXPECT_EQ(element.ToolTip().value_or("?"), row.tooltip);
        }
        EXPECT_EQ(state().list.SelectedIndex(), expected.indices.empty() ? -1 : 0);
    };
    expect_rows_of("");
    std::string query;
    for (const char c : std::string("alphab")) {
        query += c;
        ASSERT_TRUE(pt::type_text(state().search_box, std::string(1, c)));
        expect_rows_of(query);
    }
    for (const char* key : {"Backspace", "Backspace", "Home", "Delete"}) {
        ASSERT_TRUE(pt::press_key(state().search_box, key));
        query = state().search_box.Text().value_or("?");
        expect_rows_of(query);
    }
    for (const std::string& typed : {std::string("/1"), std::string("404"), std::string("")}) {
        search(typed);
        expect_rows_of(typed);
    }
    // Rows of the other page are never taken for this page's entries.
    search("a");
    choose_page(1);
    EXPECT_EQ(column(1), (std::vector<std::string>{"alpha", "other"}));
    choose_page(0);
    expect_rows_of("a");
}

// Rows past the first screenfuls are built after the paint; keystrokes that come first, and
// Enter on a row already shown, must still end with exactly the rows of the last search.
TEST_F(HistoryWindowTest, RowsBuiltAfterThePaintFollowTheLatestSearch) {
    std::vector<HistoryEntry> entries;
    entries.reserve(300);
    for (int i = 0; i < 300; ++i) {
        entries.push_back(sent(
            i % 2 == 0 ? "GET" : "POST",
            "https://api.test/" + std::string(i % 3 == 0 ? "ab" : "a") + "/" + std::to_string(i)));
    }
    write_history(entries);
    open_history();
    const auto urls_of = [&](std::string_view query) {
        const std::vector<HistoryEntry> newest_first(entries.rbegin(), entries.rend());
        std::vector<std::string> urls;
        for (const std::size_t index : shown_rows(std::span(newest_first), query).indices) {
            urls.push_back(newest_first[index].url);
        }
        return urls;
    };
    EXPECT_EQ(column(1), urls_of(""));
    // Every keystroke widens or narrows the matches by more rows than are built at once.
    ASSERT_TRUE(pt::type_text(state().search_box, "/ab"));
    ASSERT_TRUE(pt::press_key(state().search_box, "Backspace"));
    ASSERT_TRUE(pt::press_key(state().search_box, "Backspace"));
    pt::process_events();
    EXPECT_EQ(column(1), urls_of("/"));
    EXPECT_EQ(state().list.SelectedIndex(), 0);

    ASSERT_TRUE(pt::type_text(state().search_box, "ab/"));
    ASSERT_TRUE(pt::press_key(state().list, "Down"));
    ASSERT_TRUE(pt::press_key(state().list, "Return"));
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);
    EXPECT_EQ(loaded_urls(), std::vector<std::string>{urls_of("/ab/")[1]});
}

// The window shows before its log is read: the box takes typing and the Favorites page works
// meanwhile, and the read's rows come for the text typed by then. Clear history counts only
// what the read saw, although a request was sent while it ran.
TEST_F(HistoryWindowTest, ShowsReadingHistoryUntilTheReadIsDoneAndTakesTypingMeanwhile) {
    write_history({sent("GET", "https://api.test/users"), sent("POST", "https://api.test/orders"),
                   sent("DELETE", "https://api.test/orders/7", 404)});
    write_favorites({saved("Orders", sent("POST", "https://api.test/orders")),
                     saved("Other", sent("GET", "https://other.test/"))});
    hold_history_reads(true);
    open_history(false);
    EXPECT_EQ(state().window.IsVisible(), true);
    EXPECT_NE(state().reading, 0u);
    EXPECT_EQ(summary(), "Reading history…");
    EXPECT_EQ(column(1), std::vector<std::string>{});
    EXPECT_FALSE(action_enabled());
    EXPECT_EQ(state().action_label.Text(), "Clear history");
    EXPECT_EQ(state().search_box.PlaceholderText(),
              "Search by method, URL, status, parameter, header, cookie or body");
    ASSERT_TRUE(pt::click(state().action_button));
    EXPECT_EQ(pt::open_dialog(state().window).value(), std::nullopt);

    ASSERT_TRUE(pt::type_text(state().search_box, "ord"));
    EXPECT_EQ(summary(), "Reading history…");
    choose_page(1);
    EXPECT_EQ(column(1), std::vector<std::string>{"Orders"});
    write_favorites({saved("Orders again", sent("GET", "https://api.test/orders/2"))});
    reload_favorites();
    EXPECT_EQ(column(1), (std::vector<std::string>{"Orders again", "Orders"}));
    choose_page(0);
    EXPECT_EQ(summary(), "Reading history…");
    ASSERT_TRUE(pt::type_text(state().search_box, "ers"));
    write_history({sent("GET", "https://api.test/orders/later")});

    release_history_read(0);
    ASSERT_TRUE(wait_until_read());
    EXPECT_EQ(state().search_box.Text(), "orders");
    EXPECT_EQ(column(1),
              (std::vector<std::string>{"https://api.test/orders/7", "https://api.test/orders"}));
    EXPECT_EQ(summary(), "2 of 3 requests match. Double-click one to load it.");
    EXPECT_EQ(state().list.SelectedIndex(), 0);
    EXPECT_TRUE(action_enabled());

    ASSERT_TRUE(pt::click(state().action_button));
    const platform::ContentDialog dialog = open_dialog();
    EXPECT_EQ(dialog_text(dialog, "Message"),
              "Delete 3 requests from the history? Favorites are kept. This can't be undone.");
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    pt::process_events();
    const std::vector<HistoryEntry> kept = read_history();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().url, "https://api.test/orders/later");
}

// A read that ends after its window closed is dropped, also when another window has opened
// since and is reading a newer log: that window shows its own read only.
TEST_F(HistoryWindowTest, AReadForAClosedWindowIsDroppedAndAReopenedWindowShowsItsOwn) {
    write_history({sent("GET", "https://api.test/old")});
    hold_history_reads(true);
    open_history(false);
    ASSERT_TRUE(state().window.Close());
    pt::process_events();
    release_history_read(0);
    ASSERT_TRUE(wait_for_history_reads(0, std::chrono::seconds(30)));
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);

    open_history(false);
    ASSERT_TRUE(state().window.Close());
    pt::process_events();
    write_history({sent("GET", "https://api.test/new")});
    open_history(false);
    // The closed window's read, of the log before the new line, comes first, then this
    // window's own; and once more after it.
    release_history_read(1);
    ASSERT_TRUE(wait_for_history_reads(1, std::chrono::seconds(30)));
    pt::process_events();
    EXPECT_EQ(summary(), "Reading history…");
    EXPECT_EQ(column(1), std::vector<std::string>{});
    release_history_read(2);
    ASSERT_TRUE(wait_until_read());
    const std::vector<std::string> both = {"https://api.test/new", "https://api.test/old"};
    EXPECT_EQ(column(1), both);
    EXPECT_EQ(summary(), "2 requests. Double-click one to load it.");
    EXPECT_EQ(state().history.size(), 2u);
}

void refuse_thread(std::move_only_function<void()> /*work*/) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Without a thread for the read the window still opens filled, read on the UI thread.
TEST_F(HistoryWindowTest, WithoutAThreadForTheReadTheWindowOpensFilled) {
    write_history({sent("GET", "https://api.test/a"), sent("GET", "https://api.test/b")});
    const ThreadStart system_start = replace_thread_start(refuse_thread);
    const Status opened = open_history_window(host_);
    replace_thread_start(system_start);
    ASSERT_TRUE(opened) << opened.error().message;
    EXPECT_EQ(state().reading, 0u);
    EXPECT_EQ(column(1), (std::vector<std::string>{"https://api.test/b", "https://api.test/a"}));
    EXPECT_EQ(summary(), "2 requests. Double-click one to load it.");
}

TEST_F(HistoryWindowTest, ShowsTheNewest500AndAnEmptyHistorySaysSo) {
    std::vector<HistoryEntry> entries;
    entries.reserve(501);
    for (int i = 0; i < 501; ++i) {
        entries.push_back(sent("GET", "https://api.test/" + std::to_string(i)));
    }
    write_history(entries);
    open_history();
    const auto urls = column(1);
    ASSERT_EQ(urls.size(), 500u);
    EXPECT_EQ(urls.front(), "https://api.test/500");
    EXPECT_EQ(urls.back(), "https://api.test/1");
    EXPECT_EQ(summary(), "501 requests. Double-click one to load it. Showing the newest 500.");
    ASSERT_TRUE(state().window.Close());
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);

    ASSERT_TRUE(clear_history(read_history_snapshot().end));
    open_history();
    EXPECT_EQ(column(1), std::vector<std::string>{});
    EXPECT_EQ(summary(), "No requests yet. Requests you send are saved here.");
    EXPECT_FALSE(action_enabled());
}

TEST_F(HistoryWindowTest, SwitchingPagesKeepsTheSearchTextAndFiltersTheOtherList) {
    write_history({sent("GET", "https://api.test/users")});
    write_favorites({saved("Users", sent("GET", "https://api.test/users")),
                     saved("Orders", sent("POST", "https://api.test/orders")),
                     saved("Old users", sent("GET", "https://old.test/"))});
    open_history();
    search("users");
    choose_page(1);
    EXPECT_EQ(state().search_box.Text(), "users");
    EXPECT_EQ(column(1), (std::vector<std::string>{"Users", "Old users"}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"https://api.test/users · 12 ms",
                                                   "https://old.test/ · 12 ms"}));
    EXPECT_EQ(summary(), "2 of 3 favorites match. Double-click one to load it.");
    EXPECT_EQ(state().search_box.PlaceholderText(),
              "Search by name, method, URL, parameter, header, cookie or body");
    EXPECT_EQ(state().action_label.Text(), "Delete favorite");
    EXPECT_TRUE(action_enabled());
    EXPECT_EQ(state().list.SelectedIndex(), 0);

    // No favorite row shown: nothing to delete, while Clear history needs only an entry.
    search("none of these");
    EXPECT_EQ(summary(), "No matches among 3 favorites.");
    EXPECT_FALSE(action_enabled());
    choose_page(0);
    EXPECT_EQ(state().search_box.Text(), "none of these");
    EXPECT_EQ(state().action_label.Text(), "Clear history");
    EXPECT_EQ(summary(), "No matches among 1 request.");
    EXPECT_TRUE(action_enabled());
}

TEST_F(HistoryWindowTest, EnterInTheSearchBoxLoadsTheNewestMatchAndClosesTheWindow) {
    HistoryEntry wanted = sent("PATCH", "https://api.test/users/2");
    wanted.headers = {{"X-Trace", "on", false}};
    write_history(
        {sent("GET", "https://api.test/users/1"), wanted, sent("GET", "https://api.test/orders")});
    open_history();
    const platform::Window history_window = state().window;
    search("x-trace");
    ASSERT_TRUE(pt::press_key(state().search_box, "Return"));
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);
    EXPECT_FALSE(history_window.IsAlive());
    EXPECT_EQ(host_.loaded, std::vector<HistoryEntry>{wanted});
}

// Keys pressed in the window go where its focus is: after opening it, and after a click on a
// page tab, that is the search box, which keeps its text across pages.
TEST_F(HistoryWindowTest, TypingAfterOpeningOrAPageClickGoesToTheSearchBox) {
    write_history({sent("GET", "https://api.test/users/1"), sent("PUT", "https://api.test/orders"),
                   sent("GET", "https://api.test/users/2")});
    open_history();
    const platform::Window history_window = state().window;
    const auto type_in_window = [&history_window](std::string_view text) {
        for (const char c : text) {
            ASSERT_TRUE(pt::press_window_key(history_window, std::string(1, c)));
        }
        pt::process_events();
    };
    type_in_window("ord");
    EXPECT_EQ(state().search_box.Text(), "ord");
    EXPECT_EQ(column(1), (std::vector<std::string>{"https://api.test/orders"}));
    choose_page(1);
    pt::process_events();
    EXPECT_EQ(state().search_box.Text(), "ord");
    choose_page(0);
    pt::process_events();
    type_in_window("ers");
    EXPECT_EQ(state().search_box.Text(), "orders");
    ASSERT_TRUE(pt::press_window_key(history_window, "Return"));
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);
    EXPECT_EQ(host_.loaded, std::vector<HistoryEntry>{sent("PUT", "https://api.test/orders")});
}

TEST_F(HistoryWindowTest, DoubleClickAndEnterInTheListLoadTheRowOfAFavorite) {
    write_favorites({saved("First", sent("GET", "https://api.test/first")),
                     saved("Second", sent("PUT", "https://api.test/second"))});
    struct Case {
        std::string name;
        std::function<Status()> act;
    };
    const Case cases[] = {
        {"double click", [] { return pt::double_click_row(state().list, 1); }},
        {"Down and Enter",
         [] {
             Status pressed = pt::press_key(state().list, "Down");
             return pressed ? pt::press_key(state().list, "Return") : pressed;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.loaded.clear();
        open_history();
        choose_page(1);
        ASSERT_TRUE(c.act());
        pt::process_events();
        EXPECT_EQ(history_window_if_any(), nullptr);
        // The favorite's request, without its name.
        EXPECT_EQ(host_.loaded, std::vector<HistoryEntry>{sent("PUT", "https://api.test/second")});
        // Loading leaves the favorite in its file.
        EXPECT_EQ(list_favorites().value().size(), 2u);
    }
}

TEST_F(HistoryWindowTest, DeleteKeyDeletesOnlyOnTheFavoritesPageAfterAsking) {
    write_history({sent("GET", "https://api.test/kept")});
    write_favorites({saved("Keep", sent("GET", "https://api.test/keep")),
                     saved("Say \"bye\"", sent("GET", "https://api.test/bye"))});
    open_history();
    ASSERT_TRUE(pt::press_key(state().list, "Delete"));
    EXPECT_EQ(pt::open_dialog(state().window).value(), std::nullopt);
    EXPECT_EQ(column(1), std::vector<std::string>{"https://api.test/kept"});

    choose_page(1);
    ASSERT_TRUE(pt::press_key(state().list, "Down"));
    ASSERT_TRUE(pt::press_key(state().list, "Delete"));
    const platform::ContentDialog dialog = open_dialog();
    EXPECT_EQ(dialog.Title(), "Delete favorite");
    EXPECT_EQ(dialog.PrimaryButtonText(), "Delete");
    EXPECT_EQ(dialog_text(dialog, "Message"), "Delete the favorite \"Say \"bye\"\"?");
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_EQ(pt::open_dialog(state().window).value(), std::nullopt);
    EXPECT_EQ(column(1), std::vector<std::string>{"Keep"});
    EXPECT_EQ(summary(), "1 favorite. Double-click one to load it.");
    const auto left = list_favorites();
    ASSERT_TRUE(left);
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ(left->front().name, "Keep");
}

TEST_F(HistoryWindowTest, ClearHistoryConfirmedEmptiesTheListAndTheFile) {
    write_history({sent("GET", "https://api.test/a"), sent("GET", "https://api.test/b")});
    write_favorites({saved("Kept", sent("GET", "https://api.test/kept"))});
    open_history();
    search("api");
    ASSERT_TRUE(pt::click(state().action_button));
    const platform::ContentDialog dialog = open_dialog();
    EXPECT_EQ(dialog.Title(), "Clear history");
    EXPECT_EQ(dialog.PrimaryButtonText(), "Clear history");
    EXPECT_EQ(dialog_text(dialog, "Message"),
              "Delete 2 requests from the history? Favorites are kept. This can't be undone.");
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_EQ(pt::open_dialog(state().window).value(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(data_file("history.jsonl")));
    EXPECT_EQ(column(1), std::vector<std::string>{});
    EXPECT_EQ(summary(), "No requests yet. Requests you send are saved here.");
    EXPECT_FALSE(action_enabled());
    EXPECT_EQ(state().search_box.Text(), "api");
    choose_page(1);
    EXPECT_EQ(column(1), std::vector<std::string>{"Kept"});
}

TEST_F(HistoryWindowTest, ClearHistoryDeletesOnlyTheRequestsItCountedAndKeepsLaterOnes) {
    write_history({sent("GET", "https://api.test/1"), sent("GET", "https://api.test/2"),
                   sent("GET", "https://api.test/3")});
    open_history();
    // Sent after the window read the log: once before the dialog opens, once while it is open.
    write_history({sent("GET", "https://api.test/later")});
    ASSERT_TRUE(pt::click(state().action_button));
    const platform::ContentDialog dialog = open_dialog();
    EXPECT_EQ(dialog_text(dialog, "Message"),
              "Delete 3 requests from the history? Favorites are kept. This can't be undone.");
    write_history({sent("POST", "https://api.test/while-asking")});
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_EQ(pt::open_dialog(state().window).value(), std::nullopt);
    EXPECT_EQ(column(1), std::vector<std::string>{});

    std::vector<std::string> kept;
    for (const HistoryEntry& entry : read_history()) {
        kept.push_back(entry.url);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"https://api.test/while-asking",
                                              "https://api.test/later"}));
}

TEST_F(HistoryWindowTest, FailuresOfClearAndDeleteStayInTheOpenDialog) {
    write_history({sent("GET", "https://api.test/one")});
    write_favorites({saved("Only", sent("GET", "https://api.test/only"))});
    open_history();
    // Files changed behind the window's back: the log cannot be deleted, the favorites file no
    // longer parses.
    std::filesystem::remove(data_file("history.jsonl"));
    std::filesystem::create_directories(data_file("history.jsonl") / "inside");
    std::ofstream(data_file("favorites.json"), std::ios::trunc) << "{";
    const std::string damaged =
        "Could not delete the favorite: " + data_file("favorites.json").string() + " is damaged: ";

    struct Case {
        std::string name;
        std::uint32_t page;
        std::string title;
        std::string error_start;
        std::vector<std::string> rows_after;
    };
    const Case cases[] = {
        {"clear",
         0,
         "Clear history",
         "Could not clear history: Is a directory (os error 21)",
         {"https://api.test/one"}},
        {"delete", 1, "Delete favorite", damaged, {"Only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose_page(c.page);
        ASSERT_TRUE(pt::click(state().action_button));
        const platform::ContentDialog dialog = open_dialog();
        EXPECT_EQ(dialog.Title(), c.title);
        const auto error_line = dialog.FindNameAs<platform::TextBlock>("DialogError").value();
        EXPECT_EQ(error_line.Visibility(), platform::Visibility::Collapsed);
        ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
        pt::process_events();
        EXPECT_EQ(dialog.IsOpen(), true);
        EXPECT_EQ(error_line.Visibility(), platform::Visibility::Visible);
        EXPECT_TRUE(error_line.Text().value_or("").starts_with(c.error_start))
            << error_line.Text().value_or("?");
        EXPECT_EQ(column(1), c.rows_after);
        ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Close));
        pt::process_events();
    }
}

TEST_F(HistoryWindowTest, ADamagedFavoritesFileShowsItsErrorWhileHistoryWorks) {
    write_history({sent("GET", "https://api.test/fine")});
    std::filesystem::create_directories(data_file(""));
    std::ofstream(data_file("favorites.json")) << R"([{"method": "GET"}])";
    open_history();
    choose_page(1);
    EXPECT_TRUE(summary().starts_with(
        "Could not read favorites: " + data_file("favorites.json").string() + " is damaged: "))
        << summary();
    EXPECT_EQ(column(1), std::vector<std::string>{});
    EXPECT_FALSE(action_enabled());
    ASSERT_TRUE(pt::press_key(state().list, "Delete"));
    EXPECT_EQ(pt::open_dialog(state().window).value(), std::nullopt);
    search("fine");
    EXPECT_TRUE(summary().starts_with("Could not read favorites: ")) << summary();

    choose_page(0);
    EXPECT_EQ(column(1), std::vector<std::string>{"https://api.test/fine"});
    EXPECT_EQ(summary(), "1 of 1 request match. Double-click one to load it.");
    EXPECT_TRUE(action_enabled());
}

TEST_F(HistoryWindowTest, AFailedLoadIsReportedAndLeavesTheWindowAsItWas) {
    write_history({sent("GET", "https://api.test/a"), sent("GET", "https://api.test/b")});
    open_history();
    host_.failure = make_error("the tab is gone");
    ASSERT_TRUE(pt::press_key(state().list, "Down"));
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(pt::press_key(state().list, "Return"));
    pt::process_events();
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("failed to load request: the tab is gone"), std::string::npos)
        << written;
    ASSERT_NE(history_window_if_any(), nullptr);
    EXPECT_EQ(state().window.IsVisible(), true);
    EXPECT_EQ(column(1), (std::vector<std::string>{"https://api.test/b", "https://api.test/a"}));
    EXPECT_EQ(state().list.SelectedIndex(), 1);

    host_.failure.reset();
    ASSERT_TRUE(pt::press_key(state().list, "Return"));
    pt::process_events();
    EXPECT_EQ(loaded_urls(), std::vector<std::string>{"https://api.test/a"});
    EXPECT_EQ(history_window_if_any(), nullptr);
}

TEST_F(HistoryWindowTest, AFavoriteAddedElsewhereIsListedAtTheTopOnReload) {
    write_favorites({saved("Older", sent("GET", "https://api.test/older"))});
    open_history();
    choose_page(1);
    write_favorites({saved("Newest", sent("GET", "https://api.test/new"))});
    EXPECT_EQ(column(1), std::vector<std::string>{"Older"});
    reload_favorites();
    pt::process_events();
    EXPECT_EQ(column(1), (std::vector<std::string>{"Newest", "Older"}));
    EXPECT_EQ(summary(), "2 favorites. Double-click one to load it.");
    EXPECT_EQ(state().list.SelectedIndex(), 0);
}

TEST_F(HistoryWindowTest, ASecondOpenOnlyBringsTheWindowBackAndAReopenReadsAfresh) {
    write_history({sent("GET", "https://api.test/old")});
    open_history();
    const platform::Window first = state().window;
    choose_page(1);
    search("old");
    write_history({sent("GET", "https://api.test/new")});
    open_history();
    EXPECT_TRUE(state().window == first);
    EXPECT_EQ(state().page, HistoryPage::Favorites);
    EXPECT_EQ(state().search_box.Text(), "old");
    EXPECT_EQ(state().history.size(), 1u);

    ASSERT_TRUE(first.Close());
    pt::process_events();
    EXPECT_EQ(history_window_if_any(), nullptr);
    open_history();
    EXPECT_FALSE(state().window == first);
    EXPECT_EQ(state().page, HistoryPage::History);
    EXPECT_EQ(state().search_box.Text(), "");
    EXPECT_EQ(column(1),
              (std::vector<std::string>{"https://api.test/new", "https://api.test/old"}));
}

// A send made while the window is open is listed at once, at the top, where the search shows
// it; the log is not read again (a line another instance wrote meanwhile stays unseen).
TEST_F(HistoryWindowTest, ASendWhileOpenIsListedAtTheTopWhereTheSearchShowsIt) {
    write_history({sent("GET", "https://api.test/old"), sent("POST", "https://api.test/orders")});
    open_history();
    send_live(sent("GET", "https://api.test/first-live"));
    EXPECT_EQ(column(1),
              (std::vector<std::string>{"https://api.test/first-live", "https://api.test/orders",
                                        "https://api.test/old"}));
    EXPECT_EQ(summary(), "3 requests. Double-click one to load it.");
    EXPECT_EQ(state().list.SelectedIndex(), 0);

    write_history({sent("GET", "https://other.test/from-another-instance")});
    search("orders");
    send_live(sent("DELETE", "https://api.test/users/1", 404));
    EXPECT_EQ(column(1), std::vector<std::string>{"https://api.test/orders"});
    EXPECT_EQ(summary(), "1 of 4 requests match. Double-click one to load it.");
    send_live(sent("PUT", "https://api.test/orders/9"));
    EXPECT_EQ(column(1),
              (std::vector<std::string>{"https://api.test/orders/9", "https://api.test/orders"}));
    EXPECT_EQ(summary(), "2 of 5 requests match. Double-click one to load it.");

    // A row the user chose stays chosen; Enter then loads that one.
    search("api");
    ASSERT_TRUE(pt::press_key(state().list, "Down"));
    ASSERT_TRUE(pt::press_key(state().list, "Down"));
    EXPECT_EQ(state().list.SelectedIndex(), 2);
    send_live(sent("GET", "https://api.test/while-chosen"));
    EXPECT_EQ(column(1)[0], "https://api.test/while-chosen");
    EXPECT_EQ(state().list.SelectedIndex(), 3);
    ASSERT_TRUE(pt::press_key(state().list, "Enter"));
    EXPECT_EQ(loaded_urls(), std::vector<std::string>{"https://api.test/first-live"});
}

// Past the cut of 500 rows a send still goes in at the top and the oldest row shown goes.
TEST_F(HistoryWindowTest, ASendPastTheCutShowsTheNewest500) {
    std::vector<HistoryEntry> entries;
    entries.reserve(501);
    for (int i = 0; i < 501; ++i) {
        entries.push_back(
            sent(i % 2 == 0 ? "GET" : "POST", "https://api.test/" + std::to_string(i)));
    }
    write_history(entries);
    open_history();
    search("get");
    EXPECT_EQ(summary(), "251 of 501 requests match. Double-click one to load it.");
    send_live(sent("GET", "https://api.test/live"));
    send_live(sent("POST", "https://api.test/not-shown"));
    pt::process_events();
    EXPECT_EQ(summary(), "252 of 503 requests match. Double-click one to load it.");
    search("");
    send_live(sent("PUT", "https://api.test/newest"));
    pt::process_events();
    const std::vector<std::string> urls = column(1);
    ASSERT_EQ(urls.size(), 500u);
    EXPECT_EQ(urls[0], "https://api.test/newest");
    EXPECT_EQ(urls[1], "https://api.test/not-shown");
    EXPECT_EQ(urls[499], "https://api.test/4");
    EXPECT_EQ(summary(), "504 requests. Double-click one to load it. Showing the newest 500.");
}

// Sends that complete while the log is still read: one the read found is not listed twice, one
// it missed is not lost, and on the Favorites page the list of favorites stays as it is.
TEST_F(HistoryWindowTest, ASendDuringTheReadIsListedOnceWhenTheReadArrives) {
    write_history({sent("GET", "https://api.test/old")});
    const AppendedHistoryEntry found_by_read = send_live(sent("GET", "https://api.test/a"), false);
    hold_history_reads(true);
    open_history(false);
    show_appended_entry(found_by_read);
    EXPECT_EQ(summary(), "Reading history…");
    EXPECT_EQ(column(1), std::vector<std::string>{});
    release_history_read(0);
    // The read has its result queued for the UI thread: the next send is not in it.
    ASSERT_TRUE(wait_for_history_reads(0, std::chrono::seconds(30)));
    send_live(sent("POST", "https://api.test/b"));
    EXPECT_NE(state().reading, 0u);
    ASSERT_TRUE(wait_until_read());
    EXPECT_EQ(column(1), (std::vector<std::string>{"https://api.test/b", "https://api.test/a",
                                                   "https://api.test/old"}));
    EXPECT_EQ(summary(), "3 requests. Double-click one to load it.");
    // Delivered again (as a late duplicate would be): still once.
    show_appended_entry(found_by_read);
    EXPECT_EQ(state().history.size(), 3u);

    write_favorites({saved("Fav", sent("GET", "https://api.test/fav"))});
    reload_favorites();
    choose_page(1);
    send_live(sent("GET", "https://api.test/c"));
    EXPECT_EQ(column(1), std::vector<std::string>{"Fav"});
    choose_page(0);
    EXPECT_EQ(column(1)[0], "https://api.test/c");
    EXPECT_EQ(summary(), "4 requests. Double-click one to load it.");
}

// Sends listed before a clear are counted by it; one listed while it asks is kept, and with a
// send after the clear, both are counted and deleted by the next.
TEST_F(HistoryWindowTest, SendsBeforeAndAfterClearHistoryAreCountedByTheClearThatSeesThem) {
    write_history({sent("GET", "https://api.test/1"), sent("GET", "https://api.test/2")});
    open_history();
    send_live(sent("GET", "https://api.test/live"));
    ASSERT_TRUE(pt::click(state().action_button));
    platform::ContentDialog dialog = open_dialog();
    EXPECT_EQ(dialog_text(dialog, "Message"),
              "Delete 3 requests from the history? Favorites are kept. This can't be undone.");
    // Listed while the dialog asks: not counted, so kept in the log and in the list.
    send_live(sent("POST", "https://api.test/while-asking"));
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_EQ(column(1), std::vector<std::string>{"https://api.test/while-asking"});
    EXPECT_EQ(summary(), "1 request. Double-click one to load it.");
    ASSERT_EQ(read_history().size(), 1u);

    send_live(sent("GET", "https://api.test/after"));
    EXPECT_EQ(column(1), (std::vector<std::string>{"https://api.test/after",
                                                   "https://api.test/while-asking"}));
    EXPECT_TRUE(action_enabled());
    ASSERT_TRUE(pt::click(state().action_button));
    dialog = open_dialog();
    EXPECT_EQ(dialog_text(dialog, "Message"),
              "Delete 2 requests from the history? Favorites are kept. This can't be undone.");
    ASSERT_TRUE(pt::click_dialog_button(dialog, pt::DialogButton::Primary));
    pt::process_events();
    EXPECT_EQ(column(1), std::vector<std::string>{});
    EXPECT_EQ(read_history().size(), 0u);
    EXPECT_FALSE(action_enabled());
}

// Escape and Ctrl+W close the window, pressed in the search box or in the list.
TEST_F(HistoryWindowTest, EscapeAndCtrlWCloseTheWindow) {
    write_history({sent("GET", "https://api.test/a")});
    for (const char* key : {"Escape", "Ctrl+W"}) {
        for (const bool in_list : {false, true}) {
            SCOPED_TRACE(std::string(key) + (in_list ? " in the list" : " in the search box"));
            open_history();
            const platform::Window window = state().window;
            ASSERT_TRUE(in_list ? pt::press_key(state().list, key)
                                : pt::press_key(state().search_box, key));
            pt::process_events();
            EXPECT_EQ(history_window_if_any(), nullptr);
            EXPECT_NE(window.IsVisible(), true);
        }
    }
    EXPECT_TRUE(host_.loaded.empty());
}

// The local midnight that starts 2024-03-05, whatever the time zone.
std::int64_t local_midnight() {
    std::tm day{};
    day.tm_year = 124;
    day.tm_mon = 2;
    day.tm_mday = 5;
    day.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&day));
}

// The day header a row shows after its own texts, or "" for a row without one.
std::string header_of(const platform::UIElement& row) {
    const std::vector<std::string> texts = row_texts(row);
    return texts.size() > 5 ? texts.back() : "";
}

// Rows fall under "Today", "Yesterday" and dates, in the search's order; the headers are no rows
// of their own (the arrow keys go from entry to entry, the list counts entries), and after
// midnight the next refresh moves every run one day on.
TEST_F(HistoryWindowTest, RowsAreGroupedByDayUnderHeadersThatMoveOnAtMidnight) {
    const std::int64_t midnight = local_midnight();
    const auto at = [](std::int64_t time, std::string url) {
        HistoryEntry entry = sent("GET", std::move(url));
        entry.timestamp = time;
        return entry;
    };
    write_history({at(midnight - 2 * 86400, "https://api.test/older"),
                   at(midnight - 60, "https://api.test/late"),
                   at(midnight - 30, "https://api.test/later"),
                   at(midnight + 30, "https://api.test/early")});
    clock_now = midnight + 60;
    open_history();
    using std::chrono::year_month_day;
    const auto date = [](unsigned day) {
        return day_header_text(
            year_month_day{std::chrono::year{2024}, std::chrono::March, std::chrono::day{day}},
            year_month_day{});
    };
    const auto headers = [] {
        std::vector<std::string> all;
        const auto items = state().list.Items();
        all.reserve(items.Size().value_or(0));
        for (std::uint32_t i = 0; i < items.Size().value_or(0); ++i) {
            all.push_back(header_of(items.GetAt(i).value()));
        }
        return all;
    };
    EXPECT_EQ(column(1),
              (std::vector<std::string>{"https://api.test/early", "https://api.test/later",
                                        "https://api.test/late", "https://api.test/older"}));
    EXPECT_EQ(headers(), (std::vector<std::string>{"Today", "Yesterday", "", date(3)}));
    EXPECT_EQ(state().list.Items().Size(), 4u);
    EXPECT_EQ(summary(), "4 requests. Double-click one to load it.");

    // From the first entry the arrow keys go to the next entries, never to a header.
    ASSERT_TRUE(pt::press_key(state().list, "Down"));
    EXPECT_EQ(state().list.SelectedIndex(), 1);
    ASSERT_TRUE(pt::press_key(state().list, "End"));
    EXPECT_EQ(state().list.SelectedIndex(), 3);
    ASSERT_TRUE(pt::press_key(state().list, "Enter"));
    EXPECT_EQ(loaded_urls(), std::vector<std::string>{"https://api.test/older"});
    open_history();

    // A search keeps the grouping of what it shows: the first row shown opens its day.
    search("late");
    EXPECT_EQ(headers(), (std::vector<std::string>{"Yesterday", ""}));

    // Past the next midnight, a send and the next keystroke show the runs a day on.
    clock_now = midnight + 86400 + 60;
    search("");
    EXPECT_EQ(headers(), (std::vector<std::string>{"Yesterday", date(4), "", date(3)}));
    send_live(at(midnight + 86400 + 50, "https://api.test/new-day"));
    EXPECT_EQ(column(1)[0], "https://api.test/new-day");
    EXPECT_EQ(headers(), (std::vector<std::string>{"Today", "Yesterday", date(4), "", date(3)}));
}

// The ranges lit in text `name` of row `row` of the list.
std::vector<platform::TextBlock::Range> lit(std::uint32_t row, std::string_view name) {
    const auto element = history_window_if_any()->list.Items().GetAt(row).value();
    const auto grid = element.As<platform::Grid>().value();
    return grid.FindNameAs<platform::TextBlock>(name).value().TextHighlights().value();
}

// What the search matched is lit in every row that shows it, rows kept from the last keystroke
// included, on both pages; with the search emptied nothing is lit.
TEST_F(HistoryWindowTest, RowsLightWhatTheSearchMatched) {
    using Ranges = std::vector<platform::TextBlock::Range>;
    HistoryEntry failed = sent("GET", "https://api.test/orders");
    failed.status.reset();
    failed.error = "Could not connect to orders.test\nmore";
    write_history({sent("POST", "https://api.test/orders/7", 404), failed});
    write_favorites({saved("Orders of today", sent("GET", "https://shop.test/orders"))});
    open_history();
    search("order");
    ASSERT_EQ(column(1),
              (std::vector<std::string>{"https://api.test/orders", "https://api.test/orders/7"}));
    EXPECT_EQ(lit(0, "RowUrl"), (Ranges{{17, 5}}));
    EXPECT_EQ(lit(1, "RowUrl"), (Ranges{{17, 5}}));
    // In the detail line only the error's first line, at its end, is lit; ranges count UTF-16
    // units, and the middle dot before the error is one.
    const std::string detail = column(2)[0];
    const std::string before_error =
        detail.substr(0, detail.size() - std::string("Could not connect to orders.test").size());
    const auto error_at = static_cast<std::size_t>(std::ranges::count_if(
        before_error, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    EXPECT_EQ(lit(0, "RowDetail"), (Ranges{{error_at + 21, std::size_t{5}}}));
    EXPECT_EQ(lit(1, "RowMethod"), Ranges{});

    // One more letter: the same rows stay and light the longer match.
    ASSERT_TRUE(pt::type_text(state().search_box, "s/"));
    EXPECT_EQ(column(1), std::vector<std::string>{"https://api.test/orders/7"});
    EXPECT_EQ(lit(0, "RowUrl"), (Ranges{{17, 7}}));
    search("404");
    EXPECT_EQ(lit(0, "RowStatus"), (Ranges{{0, 3}}));
    EXPECT_EQ(lit(0, "RowUrl"), Ranges{});
    search("post");
    EXPECT_EQ(lit(0, "RowMethod"), (Ranges{{0, 4}}));

    search("ORDERS");
    choose_page(1);
    EXPECT_EQ(lit(0, "RowName"), (Ranges{{0, 6}}));
    EXPECT_EQ(lit(0, "RowSecondary"), (Ranges{{18, 6}}));
    search("");
    EXPECT_EQ(lit(0, "RowName"), Ranges{});
    choose_page(0);
    EXPECT_EQ(lit(0, "RowUrl"), Ranges{});
    EXPECT_EQ(lit(1, "RowUrl"), Ranges{});
}

// Rows far down a long list, kept from one keystroke to the next, are lit anew right after the
// paint, like the rows built then.
TEST_F(HistoryWindowTest, RowsFarDownAreLitAfterThePaint) {
    using Ranges = std::vector<platform::TextBlock::Range>;
    std::vector<HistoryEntry> entries;
    entries.reserve(200);
    for (int i = 0; i < 200; ++i) {
        entries.push_back(sent("GET", "https://bulk.test/" + std::to_string(1000 + i)));
    }
    write_history(entries);
    open_history();
    search("bulk");
    pt::process_events();
    ASSERT_EQ(state().list.Items().Size(), 200u);
    EXPECT_EQ(lit(150, "RowUrl"), (Ranges{{8, 4}}));
    ASSERT_TRUE(pt::type_text(state().search_box, ".test/1"));
    pt::process_events();
    ASSERT_EQ(state().list.Items().Size(), 200u);
    EXPECT_EQ(lit(0, "RowUrl"), (Ranges{{8, 11}}));
    EXPECT_EQ(lit(199, "RowUrl"), (Ranges{{8, 11}}));
}

}  // namespace
}  // namespace quorvel::testing

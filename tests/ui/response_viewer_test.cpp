// The response card's extras on the real window, by keyboard as far as they go: JSON colours,
// Pretty / Raw, the find bar over the body and the head listing, and saving the whole body.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "../request/test_servers.h"
#include "common/detached_thread.h"
#include "main_window_fixture.h"

namespace quorvel::testing {
namespace {

using platform::Visibility;
using testing_support::httpbin_server;
using testing_support::raw_server;

// {"items":[{"name":"Ann","id":1},{"name":"ann b","id":2},{"name":"Bob","id":3}],"note":"ANN"},
// sent back by httpbin as it is (as text/html).
constexpr std::string_view records_raw =
    R"({"items":[{"name":"Ann","id":1},{"name":"ann b","id":2},{"name":"Bob","id":3}],"note":"ANN"})";
constexpr std::string_view records_path =
    "/base64/"
    "eyJpdGVtcyI6W3sibmFtZSI6IkFubiIsImlkIjoxfSx7Im5hbWUiOiJhbm4gYiIsImlkIjoyfSx7Im5hbWUiOiJCb2Ii"
    "LCJpZCI6M31dLCJub3RlIjoiQU5OIn0=";

class ResponseCard : public MainWindowTest {
  protected:
    static void SetUpTestSuite() {
        MainWindowTest::SetUpTestSuite();
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
    }
    void TearDown() override {
        pt::answer_save_dialogs(nullptr);
        MainWindowTest::TearDown();
    }

    static void send(const RequestTab& t, const std::string& url) {
        ASSERT_TRUE(pt::press_key(t.url_box, "Ctrl+A"));
        ASSERT_TRUE(pt::type_text(t.url_box, url));
        ASSERT_TRUE(pt::press_key(t.url_box, "Return"));
        ASSERT_TRUE(wait_until([&] { return shows_result(t); }));
    }
    static std::string body(const RequestTab& t) { return t.response_body.Text().value_or("?"); }
    static std::string count(const RequestTab& t) {
        return t.viewer->find_count.Text().value_or("?");
    }
    static bool coloured(const RequestTab& t, std::string_view brush) {
        return pt::shows_theme_colour(t.response_body, brush).value_or(false);
    }
    static platform::SelectorBarItem form_item(const RequestTab& t, std::uint32_t index) {
        return *t.viewer->body_format.Items().GetAt(index);
    }
    static std::optional<std::string> focused_name() {
        auto focused = pt::focused_element();
        if (!focused || !*focused) {
            return std::nullopt;
        }
        return (*focused)->AutomationName().value_or("");
    }
};

TEST_F(ResponseCard, JsonIsColouredAndShownPrettyOrRawAsChosen) {
    const SharedTab t = tab();
    send(*t, httpbin_server().url(records_path));
    const std::string pretty = body(*t);
    EXPECT_TRUE(pretty.starts_with("{\n  \"items\": [\n    {\n      \"id\": 1,\n")) << pretty;
    EXPECT_EQ(t->viewer->body_format.Visibility(), Visibility::Visible);
    // (Punctuation is drawn in the secondary text grey, which the box shows anyway.)
    for (std::string_view brush :
         {"SyntaxMemberNameBrush", "SyntaxStringBrush", "SyntaxNumberBrush"}) {
        EXPECT_TRUE(coloured(*t, brush)) << brush;
    }

    // By keyboard: the "Raw" item takes focus and Space chooses it.
    ASSERT_TRUE(pt::press_key(form_item(*t, 1), "Space"));
    EXPECT_EQ(body(*t), records_raw);
    EXPECT_TRUE(coloured(*t, "SyntaxMemberNameBrush"));
    ASSERT_TRUE(pt::press_key(form_item(*t, 0), "Space"));
    EXPECT_EQ(body(*t), pretty);

    // Raw stays chosen for the next JSON response; a body that is not JSON has no such choice
    // and no colours; the head listing neither.
    ASSERT_TRUE(pt::press_key(form_item(*t, 1), "Space"));
    send(*t, httpbin_server().url(records_path));
    EXPECT_EQ(body(*t), records_raw);
    send(*t, httpbin_server().url("/robots.txt"));
    EXPECT_TRUE(body(*t).starts_with("User-agent: *")) << body(*t);
    EXPECT_EQ(t->viewer->body_format.Visibility(), Visibility::Collapsed);
    EXPECT_FALSE(coloured(*t, "SyntaxMemberNameBrush"));
    send(*t, httpbin_server().url(records_path));
    const auto views = t->tab_item.Content()->FindNameAs<platform::SelectorBar>("ResponseTabs");
    ASSERT_TRUE(pt::press_key(*views->Items().GetAt(1), "Space"));
    EXPECT_EQ(t->viewer->body_format.Visibility(), Visibility::Collapsed);
    EXPECT_EQ(t->response_headers.Visibility(), Visibility::Visible);
}

TEST_F(ResponseCard, FindCountsAndStepsThroughMatchesInTheBodyAndTheHead) {
    const SharedTab t = tab();
    send(*t, httpbin_server().url(records_path));
    // Ctrl+F works inside the response card only.
    ASSERT_TRUE(pt::press_key(t->url_box, "Ctrl+F"));
    EXPECT_EQ(t->viewer->find_bar.Visibility(), Visibility::Collapsed);
    ASSERT_TRUE(pt::press_key(t->response_body, "Ctrl+F"));
    EXPECT_EQ(t->viewer->find_bar.Visibility(), Visibility::Visible);
    EXPECT_EQ(focused_name(), "Find in response");

    struct Step {
        std::string keys;  // typed, or a key in brackets
        std::string count;
    };
    const Step steps[] = {
        {"a", "1 of 6"},  // "name" three times, "Ann", "ann b", "ANN": case is ignored
        {"n", "1 of 3"},        {"n", "1 of 3"},           {"[Return]", "2 of 3"},
        {"[Return]", "3 of 3"}, {"[Return]", "1 of 3"},    {"[Shift+Return]", "3 of 3"},
        {"x", "No results"},    {"[Backspace]", "3 of 3"},  // from the match still selected
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        if (step.keys.starts_with("[")) {
            ASSERT_TRUE(
                pt::press_key(t->viewer->find_box, step.keys.substr(1, step.keys.size() - 2)));
        } else {
            ASSERT_TRUE(pt::type_text(t->viewer->find_box, step.keys));
        }
        EXPECT_EQ(count(*t), step.count);
    }
    const auto page = *t->tab_item.Content();
    ASSERT_TRUE(pt::click(*page.FindNameAs<platform::Button>("FindNext")));
    EXPECT_EQ(count(*t), "1 of 3");
    ASSERT_TRUE(pt::click(*page.FindNameAs<platform::Button>("FindPrevious")));
    EXPECT_EQ(count(*t), "3 of 3");

    // The head listing is searched while it is shown.
    ASSERT_TRUE(pt::press_key(t->viewer->find_box, "Ctrl+A"));
    ASSERT_TRUE(pt::type_text(t->viewer->find_box, "CONTENT-TYPE"));
    EXPECT_EQ(count(*t), "No results");
    const auto views = page.FindNameAs<platform::SelectorBar>("ResponseTabs");
    ASSERT_TRUE(pt::press_key(*views->Items().GetAt(1), "Space"));
    EXPECT_EQ(count(*t), "1 of 1");
    EXPECT_EQ(t->response_headers.MatchAtSelection(), 0u);

    // A new response is searched again; Escape closes the bar and goes back to the text.
    send(*t, httpbin_server().url("/response-headers?x-b=content-type"));
    EXPECT_EQ(count(*t), "1 of 2");
    ASSERT_TRUE(pt::press_key(t->viewer->find_box, "Escape"));
    EXPECT_EQ(t->viewer->find_bar.Visibility(), Visibility::Collapsed);
    EXPECT_FALSE(t->response_headers.MatchAtSelection());  // the marks are gone
    auto focused = pt::focused_element();
    ASSERT_TRUE(focused && *focused);
    EXPECT_EQ(**focused, t->response_headers);
    ASSERT_TRUE(pt::press_key(t->response_headers, "Ctrl+F"));
    EXPECT_EQ(count(*t), "1 of 2");
}

// A body longer than the view shows is searched whole as well: the find bar says how many more
// matches lie past the cut, so that "No results" is never said of text that is there.
TEST_F(ResponseCard, FindCountsTheMatchesPastTheDisplayCut) {
    const std::string more = " more in the full body: save it to see them";
    struct Case {
        std::string name;
        std::string url;
        std::string needle;
        std::string count;
    };
    // "needle" once before two and a half megabytes, three times after them; as text, and as a
    // JSON array shown pretty, where the cut comes as early.
    const std::string text_url = raw_server().url(
        "/body?bytes=2500000&before=needle%0A&after=%0ANeedle%20needle%20nEEdle%0A");
    const std::string json_url = raw_server().url(
        "/body?bytes=2500000&before=%5B%22needle%22,%22&after=%22,%22NEEDLE%22,%22x%22%5D");
    const Case cases[] = {
        {"shown and beyond", text_url, "needle", "1 of 1 \u00B7 3" + more},
        {"beyond only", text_url, "dle n", "No results in the shown 2 MB \u00B7 2" + more},
        {"nowhere", text_url, "needles", "No results"},
        {"pretty JSON", json_url, "NEEDLE", "1 of 1 \u00B7 1" + more},
    };
    const SharedTab t = tab();
    std::string sent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.url != sent) {
            send(*t, c.url);
            sent = c.url;
        }
        ASSERT_TRUE(pt::press_key(t->response_body, "Ctrl+F"));
        ASSERT_TRUE(pt::type_text(t->viewer->find_box, c.needle));
        EXPECT_EQ(count(*t), c.count);
        // Stepping keeps the count of what lies beyond.
        ASSERT_TRUE(pt::press_key(t->viewer->find_box, "Return"));
        EXPECT_EQ(count(*t), c.count);
    }
    // The raw form of the JSON body is cut as well; the head listing is shown whole.
    ASSERT_TRUE(pt::press_key(form_item(*t, 1), "Space"));
    EXPECT_EQ(count(*t), "1 of 1 \u00B7 1" + more);
    const auto views = t->tab_item.Content()->FindNameAs<platform::SelectorBar>("ResponseTabs");
    ASSERT_TRUE(pt::press_key(*views->Items().GetAt(1), "Space"));
    EXPECT_EQ(count(*t), "No results");
}

TEST_F(ResponseCard, SaveWritesTheWholeBodyAsReceived) {
    struct Case {
        std::string url;
        std::string proposed;
        std::string bytes;
    };
    const Case cases[] = {
        // Three megabytes, gzip-encoded on the wire: more than the view shows, saved whole.
        {raw_server().url("/body?bytes=3000000&gzip=1"), "body", std::string(3'000'000, 'a')},
        {raw_server().url("/invalid-utf8"), "invalid-utf8", "ok \xff\xfe \xe2\x82 end"},
        {httpbin_server().url(std::string(records_path)),
         std::string(records_path.substr(8)) + ".html", std::string(records_raw)},
    };
    const SharedTab t = tab();
    EXPECT_EQ(t->viewer->save_button.IsEnabled(), false);
    const auto views = t->tab_item.Content()->FindNameAs<platform::SelectorBar>("ResponseTabs");
    ASSERT_TRUE(pt::press_key(*views->Items().GetAt(0), "Ctrl+S"));
    EXPECT_NE(dump(t->viewer->save_note).find("Text=\"There is no response body to save.\""),
              std::string::npos);
    std::string proposed;
    const std::filesystem::path target = folder_ / "saved";
    pt::answer_save_dialogs([&](std::string_view name) -> std::optional<std::string> {
        proposed = name;
        return target.string();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        send(*t, c.url);
        EXPECT_EQ(t->viewer->save_button.IsEnabled(), true);
        std::filesystem::remove(target);
        ASSERT_TRUE(pt::press_key(t->response_body, "Ctrl+S"));
        ASSERT_TRUE(wait_until(
            [&] { return dump(t->viewer->save_note).find("Saved ") != std::string::npos; }));
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(file_text(target), c.bytes);
        EXPECT_NE(dump(t->viewer->save_note).find("to " + target.string() + "\""),
                  std::string::npos)
            << dump(t->viewer->save_note);
    }

    // A failed write is told in the card; a cancelled dialog writes nothing.
    const std::filesystem::path nowhere = folder_ / "missing" / "x.json";
    pt::answer_save_dialogs([&](std::string_view) { return std::optional(nowhere.string()); });
    ASSERT_TRUE(pt::click(t->viewer->save_button));
    ASSERT_TRUE(wait_until(
        [&] { return dump(t->viewer->save_note).find("Could not") != std::string::npos; }));
    EXPECT_NE(dump(t->viewer->save_note)
                  .find("Text=\"Could not save the response body to " + nowhere.string() +
                        ": No such file or directory (os error 2)\""),
              std::string::npos)
        << dump(t->viewer->save_note);
    pt::answer_save_dialogs([&](std::string_view) { return std::optional<std::string>(); });
    std::filesystem::remove(target);
    ASSERT_TRUE(pt::press_key(t->response_body, "Ctrl+S"));
    pt::process_events();
    EXPECT_FALSE(std::filesystem::exists(target));
}

void refuse_thread(std::move_only_function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Puts the system's thread start back however the test ends.
struct RefusedThreads {
    RefusedThreads() : system_start(replace_thread_start(refuse_thread)) {}
    ~RefusedThreads() { replace_thread_start(system_start); }
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;
    ThreadStart system_start;
};

TEST_F(ResponseCard, AThreadThatCannotStartIsToldTheSameWayForASaveAndASend) {
    const std::string refused = "could not start a thread (Resource temporarily unavailable)";
    const SharedTab t = tab();
    send(*t, httpbin_server().url("/get"));
    const std::filesystem::path target = folder_ / "saved";
    pt::answer_save_dialogs([&](std::string_view) { return std::optional(target.string()); });
    const RefusedThreads refusing;

    ASSERT_TRUE(pt::press_key(t->response_body, "Ctrl+S"));
    ASSERT_TRUE(wait_until(
        [&] { return dump(t->viewer->save_note).find("Could not") != std::string::npos; }));
    EXPECT_NE(dump(t->viewer->save_note)
                  .find("Text=\"Could not save the response body to " + target.string() + ": " +
                        refused + "\""),
              std::string::npos)
        << dump(t->viewer->save_note);
    EXPECT_FALSE(std::filesystem::exists(target));

    ASSERT_TRUE(pt::press_key(t->url_box, "Return"));
    EXPECT_TRUE(shows_result(*t));
    EXPECT_EQ(t->busy.Visibility(), Visibility::Collapsed);
    EXPECT_EQ(body(*t), "Could not send request:\n\n" + refused);
    EXPECT_NE(dump(t->status_host).find("Text=\"Error\""), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing

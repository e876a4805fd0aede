#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/unicode_text.h"
#include "main_window_fixture.h"
#include "ui/send_command.h"
#include "ui/tab_loading.h"

namespace quorvel::testing {
namespace {

using platform::Visibility;

struct LoadCase {
    const char* name;
    HistoryEntry entry;
    std::string read_body_type;  // what reading the tab back gives
    std::int32_t method_index;   // -1: typed text, no item selected
    std::string header_method;
    Visibility bearer_panel;
    bool body_enabled;
};

HistoryEntry entry_of(std::string method, std::string body_type, Auth auth = {}) {
    HistoryEntry entry;
    entry.timestamp = 1700000000;
    entry.method = std::move(method);
    entry.url = "https://api.test/v1/items?page=2";
    entry.params = {{"page", "2", true}, {"debug", "", false}};
    entry.headers = {{"Accept", "application/json", true}, {"", " ", true}};
    entry.cookies = {{"session", "a=b; c", false}};
    entry.auth = std::move(auth);
    entry.body_type = std::move(body_type);
    entry.body = "{\n  \"name\": \"value\"\n}";
    // The outcome of a stored request is not part of what a tab holds.
    entry.status = 201;
    entry.elapsed_ms = 12;
    return entry;
}

Auth basic_with_other_fields() {
    return {AuthKind::Basic, "ann", "pass word", "kept-token", "X-Key", "kept-value", false};
}

HistoryEntry without_lists(HistoryEntry entry) {
    entry.params.clear();
    entry.headers.clear();
    entry.cookies.clear();
    return entry;
}

class FillTab : public MainWindowTest, public ::testing::WithParamInterface<LoadCase> {
  protected:
    static HistoryEntry read_back(const RequestTab& t) {
        auto read = read_tab_request(t);
        EXPECT_TRUE(read) << read.error().message;
        return read.value_or(HistoryEntry{});
    }
};

TEST_P(FillTab, FillsTheSelectedTabAndReadsBackTheSameRequest) {
    const LoadCase& c = GetParam();
    const SharedTab before = tab();
    ASSERT_TRUE(load_request_into_tab(c.entry));
    EXPECT_EQ(tabs_in_order().size(), 1u);
    ASSERT_TRUE(tab() == before);

    HistoryEntry expected = c.entry;
    expected.method = std::string(trim_white_space(c.entry.method));  // reading trims it
    expected.body_type = c.read_body_type;
    expected.status.reset();
    expected.elapsed_ms.reset();
    const HistoryEntry read = read_back(*before);
    expected.timestamp = read.timestamp;
    EXPECT_EQ(read, expected);

    EXPECT_EQ(before->method_box.SelectedIndex(), c.method_index);
    EXPECT_EQ(before->method_box.Text(), c.entry.method);
    EXPECT_EQ(before->header_method.Text(), c.header_method);
    EXPECT_EQ(before->header_title.Text(), "api.test/v1/items?page=2");
    EXPECT_EQ(before->body_box.IsEnabled(), c.body_enabled);
    EXPECT_EQ(before->bearer_panel.Visibility(), c.bearer_panel);
    EXPECT_EQ(before->api_key_in_header.IsChecked(), !c.entry.auth.in_query);
    // An empty list is shown as one empty row.
    for (const auto& [list, records] : {std::pair{before->params_list, c.entry.params},
                                        std::pair{before->headers_list, c.entry.headers},
                                        std::pair{before->cookies_list, c.entry.cookies}}) {
        EXPECT_EQ(list.Children().Size(), std::max<std::size_t>(records.size(), 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , FillTab,
    ::testing::Values(LoadCase{"StandardMethodAndBasicAuthKeepingTheOtherFields",
                               entry_of("PATCH", "JSON", basic_with_other_fields()), "JSON", 3,
                               "PATCH", Visibility::Collapsed, true},
                      LoadCase{"LowerCaseMethodIsTypedText", entry_of("patch", "Text"), "Text", -1,
                               "patch", Visibility::Collapsed, true},
                      LoadCase{"CustomMethodAsStoredTrimmed", entry_of(" PURGE ", "XML"), "XML", -1,
                               "PURGE", Visibility::Collapsed, true},
                      LoadCase{"UnknownBodyTypeIsNoneWithTheBodyKept", entry_of("POST", "YAML"),
                               "None", 1, "POST", Visibility::Collapsed, false},
                      LoadCase{"BearerToken",
                               entry_of("DELETE", "Form URL-encoded",
                                        {AuthKind::Bearer, "", "", "tok", "", "", false}),
                               "Form URL-encoded", 4, "DELETE", Visibility::Visible, true},
                      LoadCase{"ApiKeyInQuery",
                               entry_of("OPTIONS", "None",
                                        {AuthKind::ApiKey, "", "", "", "api_key", "s3cret", true}),
                               "None", 6, "OPTIONS", Visibility::Collapsed, false},
                      LoadCase{"NoRowsGiveOneEmptyRowEach", without_lists(entry_of("GET", "JSON")),
                               "JSON", 0, "GET", Visibility::Collapsed, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

using TabLoading = MainWindowTest;

TEST_F(TabLoading, LoadKeepsTheResponseCardAndOpensATabWhenNoneIsSelected) {
    // A refused send leaves its response in the tab, which holds what was loaded into it.
    ASSERT_TRUE(load_request_into_tab(entry_of("BAD METHOD", "None")));
    ASSERT_TRUE(pt::click(tab()->send_button));
    const SharedTab shown = tab();
    ASSERT_EQ(shown->response_placeholder.Visibility(), Visibility::Collapsed);
    const std::string response =
        dump(shown->status_host) + shown->response_body.Text().value_or("");

    const HistoryEntry stored = entry_of("PUT", "JSON");
    ASSERT_TRUE(load_request_into_tab(stored));
    EXPECT_EQ(shown->header_method.Text(), "PUT");
    EXPECT_EQ(shown->response_placeholder.Visibility(), Visibility::Collapsed);
    EXPECT_EQ(dump(shown->status_host) + shown->response_body.Text().value_or(""), response);

    // With no tab selected, the request goes into a new one.
    ASSERT_TRUE(unregister_tab(shown->tab_item));
    ASSERT_FALSE(current_tab());
    ASSERT_TRUE(load_request_into_tab(stored));
    ASSERT_TRUE(tab());
    EXPECT_GT(tab()->tab_id, shown->tab_id);
    EXPECT_EQ(tabs_in_order().size(), 1u);
    EXPECT_EQ(tab()->url_box.Text(), stored.url);
    EXPECT_EQ(tab()->response_placeholder.Visibility(), Visibility::Visible);
}

// A request with many rows: every row is there in order, read back whole even while the later
// rows are still being built; each row can be edited, and a row the user adds goes last.
TEST_F(TabLoading, ManyRowsLoadInOrderAndStayEditable) {
    HistoryEntry entry = entry_of("POST", "JSON");
    entry.params.clear();
    entry.headers.clear();
    for (int i = 0; i < 1000; ++i) {
        entry.params.push_back(
            {"name" + std::to_string(i), "value " + std::to_string(i), i % 3 != 0});
    }
    for (int i = 0; i < 250; ++i) {
        entry.headers.push_back({"X-Header-" + std::to_string(i), std::to_string(i), true});
    }
    SharedTab t = tab();
    ASSERT_TRUE(load_request_into_tab(entry));
    const auto rows_in = [](const platform::StackPanel& list) {
        return list.Children().Size().value_or(0);
    };
    // The load does not wait for rows no one can see yet: building each of a thousand rows
    // before the first paint froze the window for seconds.
    EXPECT_LT(rows_in(t->params_list), 1000u);
    const auto read_back = [&] {
        auto read = read_tab_request(*t);
        EXPECT_TRUE(read) << read.error().message;
        return read.value_or(HistoryEntry{});
    };
    EXPECT_EQ(read_back().params, entry.params);
    EXPECT_EQ(read_back().headers, entry.headers);
    // The later rows come in over the next turns of the event loop.
    ASSERT_TRUE(wait_until([&] { return rows_in(t->params_list) == 1000; }));
    ASSERT_TRUE(wait_until([&] { return rows_in(t->headers_list) == 250; }));
    EXPECT_EQ(read_back().params, entry.params);
    EXPECT_EQ(read_back().headers, entry.headers);

    // Rows from the first, the middle and the end of the list take what is typed.
    for (const std::uint32_t row : {0u, 500u, 999u}) {
        SCOPED_TRACE(row);
        auto grid = t->params_list.Children().GetAt(row);
        ASSERT_TRUE(grid);
        auto value = grid->FindNameAs<platform::TextBox>("Value");
        ASSERT_TRUE(value);
        ASSERT_TRUE(pt::press_key(*value, "End"));
        ASSERT_TRUE(pt::type_text(*value, " edited"));
        entry.params[row].value += " edited";
    }
    EXPECT_EQ(read_back().params, entry.params);

    // Adding a row while a load is still building its rows puts the new row after them all.
    // The edited tab keeps its rows: the load opens a tab of its own.
    ASSERT_TRUE(load_request_into_tab(entry));
    ASSERT_NE(tab(), t);
    t = tab();
    auto add = t->params_list.FindNameAs<platform::Button>("AddParam");
    ASSERT_TRUE(add);
    ASSERT_TRUE(pt::click(*add));
    ASSERT_EQ(rows_in(t->params_list), 1001u);
    auto added = t->params_list.Children().GetAt(1000);
    ASSERT_TRUE(added);
    auto key = added->FindNameAs<platform::TextBox>("Key");
    ASSERT_TRUE(key);
    ASSERT_TRUE(pt::type_text(*key, "added"));
    entry.params.push_back({"added", "", true});
    for (int turn = 0; turn < 30; ++turn) {
        pt::process_events();
    }
    EXPECT_EQ(rows_in(t->params_list), 1001u);
    EXPECT_EQ(read_back().params, entry.params);

    // Closing the tab while its rows are being built stops building them.
    ASSERT_TRUE(load_request_into_tab(entry));
    t = tab();
    const std::uint32_t at_close = rows_in(t->params_list);
    ASSERT_LT(at_close, 1001u);
    ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+W"));
    for (int turn = 0; turn < 30; ++turn) {
        pt::process_events();
    }
    EXPECT_EQ(rows_in(t->params_list), at_close);
}

}  // namespace
}  // namespace quorvel::testing

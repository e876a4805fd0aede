// The request body box's JSON help on the real main window, driven by keys and clicks.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "main_window_fixture.h"
#include "ui/json_check_worker.h"

namespace quorvel::testing {
namespace {

class BodyEditor : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The Body page, as a user opens it.
        auto bar =
            tab()->tab_item.Content()->As<platform::Grid>()->FindNameAs<platform::SelectorBar>(
                "RequestTabs");
        ASSERT_TRUE(bar);
        ASSERT_TRUE(pt::click(*bar->Items().GetAt(2)));
        pt::process_events();
        ASSERT_EQ(tab()->body_page.Visibility(), platform::Visibility::Visible);
    }

    static platform::TextBox body() { return tab()->body_box; }
    static std::string text() { return body().Text().value_or("?"); }

    static void type(std::string_view typed) { ASSERT_TRUE(pt::type_text(body(), typed)); }
    static void press(std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys) {
            ASSERT_TRUE(pt::press_key(body(), key)) << key;
        }
    }

    // The check line once every check asked for has been made and shown; "" while hidden.
    static std::string check_line() {
        pt::process_events();
        EXPECT_TRUE(wait_for_json_checks(std::chrono::seconds(30)));
        pt::process_events();
        if (tab()->body_check_line.Visibility() != platform::Visibility::Visible) {
            return "";
        }
        return tab()->body_check_line.Text().value_or("?");
    }
};

TEST_F(BodyEditor, KeysIndentPairAndStepOverAsOneUndoStepEach) {
    type("{");
    press({"Return"});
    type("\"name\": \"x\",");
    press({"Return"});
    type("\"list\": [");
    press({"Return"});
    type("1");
    EXPECT_EQ(text(), "{\n  \"name\": \"x\",\n  \"list\": [\n    1\n  ]\n}");
    press({"Down", "End"});
    type("]");  // not a closer the box put in after the caret: typed
    EXPECT_EQ(text(), "{\n  \"name\": \"x\",\n  \"list\": [\n    1\n  ]]\n}");
    press({"Backspace", "Ctrl+Z"});
    EXPECT_EQ(text(), "{\n  \"name\": \"x\",\n  \"list\": [\n    1\n  ]]\n}");
    press({"Ctrl+Z", "Ctrl+Z"});
    EXPECT_EQ(text(), "{\n  \"name\": \"x\",\n  \"list\": [\n    \n  ]\n}")
        << "the typed 1, then the ] typed at the end, each one step";
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "{\n  \"name\": \"x\",\n  \"list\": []\n}")
        << "Enter between the pair is one step";

    // Backspace between an empty pair the box put in removes both.
    ASSERT_TRUE(body().Text(""));
    type("[\"");
    EXPECT_EQ(text(), "[\"\"]");
    press({"Backspace"});
    EXPECT_EQ(text(), "[]");
    press({"Backspace"});
    EXPECT_EQ(text(), "");
}

TEST_F(BodyEditor, TabIndentsTheSelectedLinesAndShiftTabOutdents) {
    ASSERT_TRUE(body().Text("{\n\"a\": 1,\n\"b\": 2\n}"));
    press({"Ctrl+Home", "Down", "Shift+Down", "Shift+End", "Tab"});
    EXPECT_EQ(text(), "{\n  \"a\": 1,\n  \"b\": 2\n}");
    EXPECT_EQ(pt::focused_element()->value_or(platform::UIElement{}).AutomationName().value_or(""),
              "Request body")
        << "Tab with a selection stays in the box";
    press({"Tab", "Shift+Tab", "Shift+Tab"});
    EXPECT_EQ(text(), "{\n\"a\": 1,\n\"b\": 2\n}");
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), "{\n  \"a\": 1,\n  \"b\": 2\n}");
    // Without a selection Tab leaves the box, as from any other box.
    press({"Ctrl+End", "Tab"});
    EXPECT_EQ(text(), "{\n  \"a\": 1,\n  \"b\": 2\n}");
    EXPECT_NE(pt::focused_element()->value_or(platform::UIElement{}).AutomationName().value_or(""),
              "Request body");
}

TEST_F(BodyEditor, FormatKeepsMemberOrderAndUndoesInOneStep) {
    const std::string compact = R"({"z":1.50,"a":{"y":[1,2],"b":"\u00e9"},"e":[]})";
    const std::string pretty =
        "{\n  \"z\": 1.50,\n  \"a\": {\n    \"y\": [\n      1,\n      2\n    ],\n"
        "    \"b\": \"\\u00e9\"\n  },\n  \"e\": []\n}";
    ASSERT_TRUE(body().Text(compact));
    EXPECT_EQ(tab()->format_button.AutomationName().value_or(""), "Format JSON body");
    ASSERT_TRUE(pt::click(tab()->format_button));
    EXPECT_EQ(text(), pretty);
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), compact);
    press({"Ctrl+Shift+F"});
    EXPECT_EQ(text(), pretty) << "the shortcut formats from the body box";
    press({"Ctrl+Z"});
    EXPECT_EQ(text(), compact);

    const std::string invalid = "{\"a\": 1 \"b\": [1, 2]}";
    ASSERT_TRUE(body().Text(invalid));
    ASSERT_TRUE(pt::click(tab()->format_button));
    EXPECT_EQ(text(), invalid);
    EXPECT_EQ(check_line(), "line 1, column 9: expected ','");
}

TEST_F(BodyEditor, TheCheckLineSaysWhereTheJsonIsInvalidAsItIsTyped) {
    EXPECT_EQ(check_line(), "") << "an empty body is no body";
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"{\n  \"a\": 1,\n  \"b\": \"two\" \"c\": 3\n}", "line 3, column 14: expected ','"},
        {"[1, 2,]", "line 1, column 6: trailing ','"},
        {"{\"a\" 1}", "line 1, column 6: expected ':'"},
        {"{\"a\": \"open\n}", "line 1, column 7: string not closed"},
        {"{\"a\": [1, 2]}", ""},
    };
    for (const auto& [body_text, shown] : cases) {
        SCOPED_TRACE(body_text);
        ASSERT_TRUE(body().Text(body_text));
        EXPECT_EQ(check_line(), shown);
    }
    // Typed key by key, each keystroke asks again; only the text as it stands at the end counts.
    ASSERT_TRUE(body().Text(""));
    type("[tru");
    EXPECT_EQ(check_line(), "line 1, column 2: expected a value");
    type("e, 1");
    EXPECT_EQ(check_line(), "");
    press({"Backspace", "Backspace"});
    EXPECT_EQ(check_line(), "line 1, column 6: trailing ','");
}

TEST_F(BodyEditor, AnotherBodyTypeTurnsTheHelpOff) {
    ASSERT_TRUE(body().Text("[1 2]"));
    EXPECT_EQ(check_line(), "line 1, column 4: expected ','");
    ASSERT_TRUE(pt::choose_combo_item(tab()->body_type_box, 2));  // Text
    EXPECT_EQ(check_line(), "");
    EXPECT_FALSE(tab()->format_button.IsEnabled().value_or(true));
    ASSERT_TRUE(body().Text(""));
    type("{\"");
    press({"Return", "Tab"});
    EXPECT_EQ(text(), "{\"\n");
    ASSERT_TRUE(pt::choose_combo_item(tab()->body_type_box, 1));  // JSON
    EXPECT_EQ(check_line(), "line 1, column 2: string not closed");
    EXPECT_TRUE(tab()->format_button.IsEnabled().value_or(false));
}

TEST_F(BodyEditor, TheBodyHasTheResponseColours) {
    ASSERT_TRUE(body().Text("{\"name\": \"value\", \"n\": 42}"));
    pt::process_events();
    EXPECT_TRUE(pt::shows_theme_colour(body(), "SyntaxStringBrush").value_or(false));
    EXPECT_TRUE(pt::shows_theme_colour(body(), "SyntaxNumberBrush").value_or(false));
    ASSERT_TRUE(pt::choose_combo_item(tab()->body_type_box, 2));
    pt::process_events();
    EXPECT_FALSE(pt::shows_theme_colour(body(), "SyntaxStringBrush").value_or(true));
}

}  // namespace
}  // namespace quorvel::testing

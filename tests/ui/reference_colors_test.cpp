// References in the URL box and the row values, coloured after the active environment, with
// their values (never a secret) on hover and with Ctrl+I.
#include <gtest/gtest.h>

#include <string>

#include "main_window_fixture.h"
#include "request_pages.h"
#include "storage/environments_file.h"

namespace quorvel::testing {
namespace {

constexpr std::string_view secret_token = "t0ken-never-shown";
constexpr std::string_view resolved_brush = "AccentTextFillColorPrimaryBrush";
constexpr std::string_view unknown_brush = "SystemFillColorCriticalBrush";

class ReferenceColors : public MainWindowTest {
  protected:
    void before_window() override {
        Environments environments;
        Variable token{"token", std::string(secret_token)};
        token.secret = true;
        environments.globals = {token};
        environments.environments.push_back({"Staging", {{"base", "https://staging.test"}}});
        environments.environments.push_back(
            {"Production", {{"base", "https://production.test"}, {"nope", "now known"}}});
        environments.active = "Staging";
        const Status stored = store_environments(environments);
        ASSERT_TRUE(stored) << stored.error().message;
    }

    static platform::ComboBox picker() {
        auto host = window().Content()->FindNameAs<platform::Grid>("EnvironmentPickerHost");
        EXPECT_TRUE(host) << host.error().message;
        auto found = host->Children().GetAt(0)->As<platform::ComboBox>();
        EXPECT_TRUE(found) << found.error().message;
        return found.value_or(platform::ComboBox{});
    }

    // Chooses environment `index` of the picker (0 is "No environment") with the keyboard.
    static void choose_environment(std::int32_t index) {
        const platform::ComboBox box = picker();
        ASSERT_TRUE(pt::press_window_key(window(), "Ctrl+Shift+E"));
        while (box.SelectedIndex().value_or(index) < index) {
            ASSERT_TRUE(pt::press_key(box, "Down"));
        }
        while (box.SelectedIndex().value_or(index) > index) {
            ASSERT_TRUE(pt::press_key(box, "Up"));
        }
        pt::process_events();
    }

    // Which of the two colours the box shows.
    static std::pair<bool, bool> colours(const platform::TextBox& box) {
        pt::process_events();
        return {pt::shows_theme_colour(box, resolved_brush).value_or(false),
                pt::shows_theme_colour(box, unknown_brush).value_or(false)};
    }
};

TEST_F(ReferenceColors, TheUrlBoxColoursReferencesAfterTheActiveEnvironment) {
    const SharedTab t = tab();
    ASSERT_TRUE(pt::type_text(t->url_box, "{{base}}/{{nope}}"));
    EXPECT_EQ(colours(t->url_box), std::make_pair(true, true));
    EXPECT_EQ(pt::hover_tool_tip(t->url_box, 3).value_or("?"),
              "{{base}} = https://staging.test\nFrom Staging");
    EXPECT_EQ(pt::hover_tool_tip(t->url_box, 12).value_or("?"),
              "{{nope}} is not defined in Globals or Staging");

    choose_environment(2);  // Production knows both
    EXPECT_EQ(colours(t->url_box), std::make_pair(true, false));
    EXPECT_EQ(pt::hover_tool_tip(t->url_box, 12).value_or("?"),
              "{{nope}} = now known\nFrom Production");

    choose_environment(0);  // no environment: neither is known
    EXPECT_EQ(colours(t->url_box), std::make_pair(false, true));

    // An edit colours what it made: the caret's reference, shown with Ctrl+I.
    ASSERT_TRUE(pt::press_key(t->url_box, "Ctrl+A"));
    ASSERT_TRUE(pt::type_text(t->url_box, "x/{{token}}"));
    EXPECT_EQ(colours(t->url_box), std::make_pair(true, false));
    ASSERT_TRUE(pt::press_key(t->url_box, "Ctrl+I"));
    EXPECT_EQ(pt::shown_tool_tip(t->url_box).value_or("?"),
              "{{token}} = *** (secret)\nFrom Globals");
    EXPECT_EQ(t->url_box.Text().value_or("?"), "x/{{token}}");
}

TEST_F(ReferenceColors, RowValuesAreColouredAndNoSecretIsShownAnywhere) {
    const SharedTab t = tab();
    ASSERT_TRUE(show_request_page(*t, "Headers"));
    auto row = t->headers_list.Children().GetAt(0);
    ASSERT_TRUE(row);
    auto value = row->FindNameAs<platform::TextBox>("Value");
    ASSERT_TRUE(value);
    ASSERT_TRUE(pt::type_text(*value, "Bearer {{token}} {{nope}}"));
    EXPECT_EQ(colours(*value), std::make_pair(true, true));
    const std::string tip = pt::hover_tool_tip(*value, 9).value_or("?");
    EXPECT_EQ(tip, "{{token}} = *** (secret)\nFrom Globals");

    choose_environment(2);  // Production knows {{nope}}
    EXPECT_EQ(colours(*value), std::make_pair(true, false));
    ASSERT_TRUE(pt::press_key(*value, "Home"));
    ASSERT_TRUE(pt::press_key(*value, "Ctrl+I"));  // on no reference: no tool tip
    EXPECT_EQ(pt::shown_tool_tip(*value).value_or("?"), "");

    // Nothing drawn, named or described anywhere in the window holds the secret value.
    const std::string tree = dump(window());
    EXPECT_EQ(tree.find(secret_token), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing

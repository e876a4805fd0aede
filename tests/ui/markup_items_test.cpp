/*
 * Pins down the exact markup text that the item builders produce, then checks that the finished
 * screens have no template slots left. The builder tests compare whole strings, spaces and line
 * breaks included, so a change of layout in a builder fails here even if the markup means the
 * same. Several expectations use the program's own menu and label tables, so editing those tables
 * can also need an edit here.
 */
#include "ui/markup_items.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "ui/menu_tables.h"
#include "ui/request_page_markup.h"
#include "ui/row_markup.h"
#include "ui/window_markup.h"

namespace quorvel {
namespace {

TEST(StringItems, PutsOneElementPerTextBackToBack) {
    EXPECT_EQ(string_items(request_methods),
              "<x:String>GET</x:String><x:String>POST</x:String><x:String>PUT</x:String>"
              "<x:String>PATCH</x:String><x:String>DELETE</x:String><x:String>HEAD</x:String>"
              "<x:String>OPTIONS</x:String>");
    // An empty list gives an empty string, with no wrapper element around nothing.
    EXPECT_EQ(string_items({}), "");
}

TEST(ComboItems, PutsOneItemPerLabelBackToBack) {
    EXPECT_EQ(combo_items(auth_type_labels),
              R"(<ComboBoxItem Content="No auth"/><ComboBoxItem Content="Basic Auth"/>)"
              R"(<ComboBoxItem Content="Bearer Token"/><ComboBoxItem Content="API Key"/>)");
    EXPECT_EQ(combo_items({}), "");
}

TEST(MenuItem, BuildsIconAndThreeLineAcceleratorParts) {
    // The accelerator part is spread over three lines, indented by 32 and then 28 spaces. The
    // command number 3 passed below leaves no trace in the markup.
    const std::string expected =
        R"(<MenuFlyoutItem Text="New request">)"
        R"(<MenuFlyoutItem.Icon><FontIcon Glyph="&#xE710;"/></MenuFlyoutItem.Icon>)"
        "<MenuFlyoutItem.KeyboardAccelerators>\n" +
        std::string(32, ' ') + R"(<KeyboardAccelerator Modifiers="Control" Key="T"/>)" + "\n" +
        std::string(28, ' ') + "</MenuFlyoutItem.KeyboardAccelerators></MenuFlyoutItem>";
    EXPECT_EQ(menu_item({"New request", "&#xE710;", 3, MenuAccelerator{"Control", "T"}}), expected);
    EXPECT_EQ(menu_item(file_menu_items[0]), expected);
}

TEST(MenuItem, LeavesOutMissingParts) {
    // Without an icon or an accelerator their wrapper elements go too, leaving an empty element
    // with separate opening and closing tags.
    EXPECT_EQ(menu_item({"Exit", std::nullopt, 7, std::nullopt}),
              R"(<MenuFlyoutItem Text="Exit"></MenuFlyoutItem>)");
    EXPECT_EQ(menu_item(help_menu_items[2]),
              R"(<MenuFlyoutItem Text="About"><MenuFlyoutItem.Icon><FontIcon Glyph="&#xE946;"/>)"
              R"(</MenuFlyoutItem.Icon></MenuFlyoutItem>)");
}

TEST(MenuItem, SeparatorIgnoresItsOtherFields) {
    // A default item counts as a separator. The next check shows that the command alone decides
    // this, as the text, icon and accelerator are all set there and still ignored.
    EXPECT_EQ(menu_item({}), "<MenuFlyoutSeparator/>");
    EXPECT_EQ(menu_item({"Exit", "&#xE710;", separator_command, MenuAccelerator{"None", "F1"}}),
              "<MenuFlyoutSeparator/>");
}

TEST(MenuItems, ConcatenatesTheItemsInOrder) {
    EXPECT_EQ(
        menu_items(help_menu_items),
        menu_item(help_menu_items[0]) + "<MenuFlyoutSeparator/>" + menu_item(help_menu_items[2]));
    EXPECT_EQ(menu_items({}), "");
}

// True when the text still holds a slot such as {3}.
bool has_slot(std::string_view text) {
    for (auto open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        auto end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        // Needs at least one digit and then a closing brace. For "{3}" open is 0 and end stops at
        // 2, so it counts; "{}" and "{Name}" stop at open + 1 and do not.
        if (end > open + 1 && end < text.size() && text[end] == '}')
            return true;
    }
    return false;
}

TEST(ScreenMarkup, FillsEverySlotOfItsTemplates) {
    const std::string texts[] = {request_page_markup(),
                                 tab_header_markup(),
                                 tab_menu_markup(),
                                 main_window_markup(),
                                 key_value_row_markup(params_row),
                                 key_value_row_markup(headers_row)};
    for (const auto& text : texts) {
        // Names the failing screen by the first 40 characters of its markup, as the array holds no
        // names.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_FALSE(has_slot(text));
    }
}

}  // namespace
}  // namespace quorvel

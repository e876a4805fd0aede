#pragma once

// Builders of repeated markup items: x:String items, ComboBoxItems and menu items.
// None of them escapes its values: they take fixed program text only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr std::string_view string_item_template = R"(<x:String>{0}</x:String>)";
inline constexpr std::string_view combo_item_template = R"(<ComboBoxItem Content="{0}"/>)";
// {0} the text, {1} the icon part or nothing, {2} the accelerator part or nothing.
inline constexpr std::string_view menu_item_template =
    R"(<MenuFlyoutItem Text="{0}">{1}{2}</MenuFlyoutItem>)";
// {0} the glyph reference.
inline constexpr std::string_view menu_icon_template =
    R"(<MenuFlyoutItem.Icon><FontIcon Glyph="{0}"/></MenuFlyoutItem.Icon>)";
// {0} the modifiers, {1} the key.
inline constexpr std::string_view menu_accelerator_template =
    R"(<MenuFlyoutItem.KeyboardAccelerators>
                                <KeyboardAccelerator Modifiers="{0}" Key="{1}"/>
                            </MenuFlyoutItem.KeyboardAccelerators>)";
inline constexpr std::string_view menu_separator_markup = "<MenuFlyoutSeparator/>";

// The command number that marks a separator entry.
inline constexpr std::uint8_t separator_command = 255;

struct MenuAccelerator {
    std::string_view modifiers;  // "Control", "None", ...
    std::string_view key;        // "T", "F1", ...
};

// One fixed entry of the window menu.
struct MenuItemSpec {
    std::string_view text;
    std::optional<std::string_view> glyph;  // a character reference such as "&#xE710;"
    std::uint8_t command = separator_command;
    std::optional<MenuAccelerator> accelerator;
};

// One x:String element per text, back to back; empty input gives empty text.
[[nodiscard]] std::string string_items(std::span<const std::string_view> texts);

// One ComboBoxItem per label, back to back.
[[nodiscard]] std::string combo_items(std::span<const std::string_view> labels);

// The markup of one menu item: a separator for command 255, else the item with its optional icon
// and keyboard accelerator parts.
[[nodiscard]] std::string menu_item(const MenuItemSpec& item);

// The menu_item of each entry, back to back.
[[nodiscard]] std::string menu_items(std::span<const MenuItemSpec> items);

}  // namespace quorvel

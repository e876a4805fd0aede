/*
 * Builds runs of XAML items by filling the fixed templates of the header and joining the results
 * without a separator. Menu entries are put together in two stages, with the optional parts filled
 * first and then set into the item's own template.
 */
#include "ui/markup_items.h"

#include "screen_parts/markup_text.h"

namespace quorvel {

namespace {

std::string each_filled(std::string_view item_template, std::span<const std::string_view> texts) {
    std::string out;
    for (const auto text : texts)
        out += fill_template(item_template, {text});
    return out;
}

}  // namespace

std::string string_items(std::span<const std::string_view> texts) {
    return each_filled(string_item_template, texts);
}

std::string combo_items(std::span<const std::string_view> labels) {
    return each_filled(combo_item_template, labels);
}

std::string menu_item(const MenuItemSpec& item) {
    if (item.command == separator_command)
        return std::string(menu_separator_markup);
    // The filled parts are named strings because the last call takes views of them. A part the
    // entry lacks is empty, so its slot vanishes from the markup.
    const std::string icon = item.glyph ? fill_template(menu_icon_template, {*item.glyph}) : "";
    const std::string accelerator =
        item.accelerator ? fill_template(menu_accelerator_template,
                                         {item.accelerator->modifiers, item.accelerator->key})
                         : "";
    return fill_template(menu_item_template, {item.text, icon, accelerator});
}

std::string menu_items(std::span<const MenuItemSpec> items) {
    std::string out;
    for (const auto& item : items)
        out += menu_item(item);
    return out;
}

}  // namespace quorvel

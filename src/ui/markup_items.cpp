#include "ui/markup_items.h"

#include "ui/markup_text.h"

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

std::string menu_item(const MenuItemSpec& spec) {
    if (spec.command == separator_command)
        return std::string(menu_separator_markup);
    const std::string icon = spec.glyph ? fill_template(menu_icon_template, {*spec.glyph}) : "";
    const std::string accelerator =
        spec.accelerator ? fill_template(menu_accelerator_template,
                                         {spec.accelerator->modifiers, spec.accelerator->key})
                         : "";
    return fill_template(menu_item_template, {spec.text, icon, accelerator});
}

std::string menu_items(std::span<const MenuItemSpec> specs) {
    std::string out;
    for (const auto& spec : specs)
        out += menu_item(spec);
    return out;
}

}  // namespace quorvel

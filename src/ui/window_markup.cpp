/*
 * Fills the menu bar first, because its finished markup is a value for the window template.
 */
#include "ui/window_markup.h"

#include "screen_parts/markup_text.h"
#include "ui/markup_items.h"
#include "ui/menu_tables.h"

namespace quorvel {

std::string main_window_markup() {
    const std::string menu_bar = fill_template(
        menu_bar_template, {menu_items(file_menu_items), menu_items(help_menu_items)});
    return fill_template(window_template, {namespace_attributes, menu_bar});
}

}  // namespace quorvel

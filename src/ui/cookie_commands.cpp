/*
 * Flips the cookie switch, then sets the menu item's check mark by asking the keeper again, so the
 * mark follows the state that really holds.
 */
#include "ui/cookie_commands.h"

#include <cstdint>
#include <utility>

#include "ui/cookie_keeper.h"
#include "ui/main_window.h"
#include "ui/menu_tables.h"

namespace quorvel {

Status flip_keep_cookies() {
    switch_keeping_cookies(!keeping_cookies());
    return show_keep_cookies_mark();
}

Status show_keep_cookies_mark() {
    for (const auto& [command, item] : main_window().command_items) {
        if (command == std::to_underlying(MenuCommand::KeepCookies)) {
            return item.IsChecked(keeping_cookies());
        }
    }
    return {};
}

}  // namespace quorvel

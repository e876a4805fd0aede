#pragma once

// Choosing an item of the main window's menu bar with the mouse, as a user does.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/testing.h"
#include "ui/main_window.h"
#include "ui/menu_tables.h"

namespace quorvel::testing {

// The window menu item that runs `command`.
inline platform::MenuFlyoutItem window_menu_item(MenuCommand command) {
    for (const auto& [number, item] : main_window().command_items) {
        if (number == static_cast<std::uint8_t>(command)) {
            return item;
        }
    }
    ADD_FAILURE() << "no menu item for command " << static_cast<int>(command);
    return {};
}

// Opens "File" or "Help" (wherever the command is) and clicks the command's item.
[[nodiscard]] inline Status choose_window_menu(MenuCommand command) {
    auto content = main_window().window.Content();
    if (!content) {
        return std::unexpected(content.error());
    }
    auto bar = content->FindNameAs<platform::MenuBar>("MainMenu");
    if (!bar) {
        return std::unexpected(bar.error());
    }
    const bool in_help = command == MenuCommand::Help || command == MenuCommand::About;
    auto menu = bar->Items().GetAt(in_help ? 1 : 0);
    if (!menu) {
        return std::unexpected(menu.error());
    }
    if (Status opened = platform::testing::open_menu_bar_item(*menu); !opened) {
        return opened;
    }
    return platform::testing::click(window_menu_item(command));
}

}  // namespace quorvel::testing

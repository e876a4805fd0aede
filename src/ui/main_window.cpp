#include "ui/main_window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

#include "history_window/history_window.h"
#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/window_icon.h"
#include "ui/closed_tabs.h"
#include "ui/cookie_commands.h"
#include "ui/cookie_keeper.h"
#include "ui/cookies_window.h"
#include "ui/environment_picker.h"
#include "ui/environment_state.h"
#include "ui/environments_window.h"
#include "ui/menu_commands.h"
#include "ui/menu_tables.h"
#include "ui/request_tab_page.h"
#include "ui/send_command.h"
#include "ui/session_keeper.h"
#include "ui/tab_registry.h"
#include "ui/window_markup.h"
#include "ui/window_placement.h"

namespace quorvel {

namespace {

// The UI thread's main window; no other thread can reach it.
thread_local std::unique_ptr<MainWindowState> main_window_slot;

// Un-maximized size of a first start, before any saved placement is applied.
constexpr platform::SizeInt32 default_window_size{1200, 900};

Result<std::vector<std::pair<std::uint8_t, platform::MenuFlyoutItem>>> wire_menu(
    const platform::MenuBar& menu_bar) {
    std::vector<std::pair<std::uint8_t, platform::MenuFlyoutItem>> command_items;
    const std::span<const MenuItemSpec> tables[] = {file_menu_items, help_menu_items};
    for (std::uint32_t k = 0; k < std::size(tables); ++k) {
        auto menu = menu_bar.Items().GetAt(k);
        if (!menu) {
            return std::unexpected(menu.error());
        }
        for (std::uint32_t j = 0; j < tables[k].size(); ++j) {
            const std::uint8_t command = tables[k][j].command;
            if (command == separator_command) {
                continue;
            }
            auto item = menu->Items().GetAt(j);
            if (!item) {
                return std::unexpected(item.error());
            }
            auto menu_item = item->As<platform::MenuFlyoutItem>();
            if (!menu_item) {
                return std::unexpected(menu_item.error());
            }
            Status wired = menu_item->Click([command](const platform::UIElement&) {
                if (Status done = run_menu_command(command); !done) {
                    write_error_line("menu action failed: ", done.error());
                }
            });
            if (!wired) {
                return std::unexpected(wired.error());
            }
            command_items.emplace_back(command, *menu_item);
        }
    }
    return command_items;
}

void close_tab_of(const platform::TabViewItem& item) {
    if (!item.IsAlive()) {
        return;
    }
    if (Status closed = close_tab_item(item); !closed) {
        write_error_line("failed to close tab: ", closed.error());
    }
}

Status wire_window(const platform::Window& window, const platform::TabView& tab_view) {
    Status wired =
        tab_view.SelectionChanged([](const platform::TabView&) { refresh_close_commands(); });
    if (wired) {
        wired = tab_view.AddTabButtonClick([](const platform::TabView&) {
            if (auto opened = open_request_tab(std::nullopt); !opened) {
                write_error_line("failed to open tab: ", opened.error());
            }
        });
    }
    if (wired) {
        wired = tab_view.TabCloseRequested(
            [](const platform::TabView&, const platform::TabViewItem& tab) { close_tab_of(tab); });
    }
    if (wired) {
        wired = window.Closed([](const platform::Window& sender) {
            // Nothing waits for the sends: each stops and writes its history line on its own.
            abandon_every_send();
            save_session_now();
            save_cookies_now();
            save_window_state(sender);
            close_history_window();
            close_environments_window();
            close_cookies_window();
        });
    }
    return wired;
}

// Keyboard focus goes to the selected tab's URL box once the window can take it.
void focus_current_url_box() {
    if (const SharedTab tab = current_tab()) {
        static_cast<void>(tab->url_box.Focus(platform::FocusState::Programmatic));
    }
}

// Ctrl+L anywhere in the window: the selected tab's URL box, its text selected to type over.
Status wire_window_keys(const platform::Grid& root) {
    return root.AddKeyboardAccelerator(
        platform::VirtualKeyModifiers::Control, static_cast<platform::VirtualKey>('L'), [] {
            if (const SharedTab tab = current_tab()) {
                static_cast<void>(tab->url_box.Focus(platform::FocusState::Keyboard));
                static_cast<void>(tab->url_box.SelectAll());
            }
        });
}

}  // namespace

MainWindowState& main_window() {
    if (!main_window_slot) {
        std::fputs("main window not initialised\n", stderr);
        std::abort();
    }
    return *main_window_slot;
}

MainWindowState* main_window_if_any() {
    return main_window_slot.get();
}

Status create_main_window() {
    const platform::Window window = platform::Window::Create();
    if (Status titled = window.Title("Quorvel"); !titled) {
        return titled;
    }
    set_window_icon(window);
    if (Status backdrop = window.SystemBackdrop(platform::MicaBackdrop{}); !backdrop) {
        return backdrop;
    }
    auto root = load_markup<platform::Grid>(main_window_markup());
    if (!root) {
        return std::unexpected(root.error());
    }
    if (Status content = window.Content(*root); !content) {
        return content;
    }
    auto tab_view = root->FindNameAs<platform::TabView>("Tabs");
    if (!tab_view) {
        return std::unexpected(tab_view.error());
    }
    auto menu_bar = root->FindNameAs<platform::MenuBar>("MainMenu");
    if (!menu_bar) {
        return std::unexpected(menu_bar.error());
    }
    auto command_items = wire_menu(*menu_bar);
    if (!command_items) {
        return std::unexpected(command_items.error());
    }
    if (Status wired = wire_window(window, *tab_view); !wired) {
        return wired;
    }
    auto state = std::make_unique<MainWindowState>();
    state->command_items = std::move(*command_items);
    state->window = window;
    state->tab_view = *tab_view;
    if (main_window_slot) {
        // Only tests build a second main window in one run; its tabs still get fresh ids.
        state->registry.continue_ids_from(main_window_slot->registry.next_tab_id());
    }
    main_window_slot = std::move(state);
    reload_environments();
    if (auto host = root->FindNameAs<platform::Grid>("EnvironmentPickerHost"); !host) {
        return std::unexpected(host.error());
    } else if (Status picker = install_environment_picker(*host); !picker) {
        return picker;
    }
    forget_closed_tabs();
    start_keeping_cookies();
    if (Status marked = show_keep_cookies_mark(); !marked) {
        return marked;
    }
    if (!restore_session()) {
        if (auto first = open_request_tab(std::nullopt); !first) {
            return std::unexpected(first.error());
        }
    }
    if (Status kept = keep_session(window); !kept) {
        return kept;
    }
    if (Status keys = wire_window_keys(*root); !keys) {
        return keys;
    }
    if (Status sized = window.AppWindow().Resize(default_window_size); !sized) {
        return sized;
    }
    restore_window_state(window);
    if (Status shown = window.Activate(); !shown) {
        return shown;
    }
    focus_current_url_box();
    return {};
}

}  // namespace quorvel

#pragma once

// The main window: its state for the rest of the run, building it, and the lookups
// every screen reaches the window through.

#include <cstdint>
#include <utility>
#include <vector>

#include "common/error.h"
#include "platform/platform.h"
#include "ui/tab_registry.h"

namespace quorvel {

// Created by create_main_window and kept for the rest of the run on the UI thread.
struct MainWindowState {
    // (command number, menu item) in menu order: the File items, then the Help items.
    std::vector<std::pair<std::uint8_t, platform::MenuFlyoutItem>> command_items;
    platform::Window window;
    platform::TabView tab_view;
    TabRegistry registry;
};

// Builds, wires and shows the main window with the tabs of the last session (or one fresh
// request tab) in its saved placement (or maximized). The first failing step is returned and
// nothing is shown.
[[nodiscard]] Status create_main_window();

// The state; a run without one here is a programming error and ends the process with
// "main window not initialised".
[[nodiscard]] MainWindowState& main_window();
// The state, or nothing before create_main_window (for lookups that may find no tab).
[[nodiscard]] MainWindowState* main_window_if_any();

}  // namespace quorvel

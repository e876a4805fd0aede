/*
 * Carries a window's placement between the platform's form, a corner with a size, and the stored
 * form, a rectangle of four edges. Saving reads the window, converts and hands over to storage.
 * Restoring passes the current placement through storage and applies what comes back. Neither
 * function reports a failure to its caller.
 */
#include "ui/window_placement.h"

#include "storage/window_state.h"

namespace quorvel {

namespace {

// Right and bottom are computed edges: left 100 with width 800 is stored as right 900.
WindowPlacement stored_form(const platform::WindowPlacement& placement) {
    WindowPlacement stored;
    stored.normal = {placement.left, placement.top, placement.left + placement.width,
                     placement.top + placement.height};
    // The two ShowState types are separate enumerations, so they are matched by name and need not
    // share numeric values.
    switch (placement.show_state) {
        case platform::ShowState::Normal:
            stored.show = ShowState::Normal;
            break;
        case platform::ShowState::Maximized:
            stored.show = ShowState::Maximized;
            break;
        case platform::ShowState::Minimized:
            stored.show = ShowState::Minimized;
            break;
    }
    stored.restore_to_maximized = placement.restore_to_maximized;
    return stored;
}

// The inverse of stored_form: a left of 100 and a right of 900 give the width 800 again.
platform::WindowPlacement window_form(const WindowPlacement& stored) {
    platform::WindowPlacement placement;
    placement.left = stored.normal.left;
    placement.top = stored.normal.top;
    placement.width = stored.normal.right - stored.normal.left;
    placement.height = stored.normal.bottom - stored.normal.top;
    switch (stored.show) {
        case ShowState::Normal:
            placement.show_state = platform::ShowState::Normal;
            break;
        case ShowState::Maximized:
            placement.show_state = platform::ShowState::Maximized;
            break;
        case ShowState::Minimized:
            placement.show_state = platform::ShowState::Minimized;
            break;
    }
    placement.restore_to_maximized = stored.restore_to_maximized;
    return placement;
}

}  // namespace

void save_window_state(const platform::Window& window) {
    auto placement = window.GetPlacement();
    if (!placement) {
        return;
    }
    // The argument's type selects the overload for the stored form, so this does not call itself.
    quorvel::save_window_state(stored_form(*placement));
}

void restore_window_state(const platform::Window& window) {
    auto current = window.GetPlacement();
    if (!current) {
        return;
    }
    const WindowPlacement restored = quorvel::restore_window_state(stored_form(*current));
    // The status is dropped on purpose: failing to place the window does not stop the caller.
    static_cast<void>(window.SetPlacement(window_form(restored)));
}

}  // namespace quorvel

#pragma once

// Inside the platform library: Tab and Shift+Tab move through a window's controls in the order
// of its element tree, which is the order they are laid out on the screen (top to bottom, and
// left to right within a row of the markup), not the order they happened to be created in: rows
// added later and a tab view's tab strip take their places on the screen.

#include <QtWidgets/QWidget>

#include <vector>

namespace quorvel::platform::detail {

// The widgets of `window` that Tab stops at, in order: shown, enabled, taking focus by Tab and
// not handing it to a focus proxy.
std::vector<QWidget*> tab_stops(QWidget* window);

// Moves the keyboard focus of `window` to the next (or previous) tab stop after the focused
// widget, wrapping around; false when the window has no tab stop.
bool move_focus(QWidget* window, bool forward);

}  // namespace quorvel::platform::detail

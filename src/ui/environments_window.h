#pragma once

// The environments window (File > Manage environments, Ctrl+Shift+M): the Globals and the
// environments on the left (add, rename, duplicate, delete after asking), the chosen set's
// variables on the right (add, remove, enable, name, value, Secret), a secret's value masked until
// its Show button is pressed. While environments.json is damaged it shows the problem and refuses
// edits until "Start over".

#include <cstddef>

#include "common/error.h"
#include "platform/platform.h"

namespace quorvel {

// Opens the window, or brings the open one to the front. UI thread.
[[nodiscard]] Status open_environments_window();

// Closes the window if it is open, storing what was typed in it.
void close_environments_window();

// The open window, or null; for tests and benchmarks.
struct EnvironmentsWindowView {
    platform::Window window;
    platform::ListView set_list;
    platform::Grid rows_host;
};
[[nodiscard]] const EnvironmentsWindowView* environments_window_view();
// How many variable rows the open window has built so far (0 when none is open).
[[nodiscard]] std::size_t environments_window_built_rows();

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/error.h"

namespace quorvel {

// The main window's restored rectangle and whether it is (or would restore to) maximized.
struct WindowState {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool maximized = false;

    bool operator==(const WindowState&) const = default;
};

enum class ShowState { Normal, Minimized, Maximized };

// Edges of a rectangle in the window system's coordinates.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const WindowRect&) const = default;
};

// A window's placement as the window system reports and takes it: the normal (restored)
// rectangle, the show state, and whether a minimized window restores to maximized.
struct WindowPlacement {
    WindowRect normal;
    ShowState show = ShowState::Normal;
    bool restore_to_maximized = false;

    bool operator==(const WindowPlacement&) const = default;
};

// "window.json" in the data folder, located afresh on every call.
[[nodiscard]] std::filesystem::path window_state_path();

// The five members "left", "top", "width", "height", "maximized", two-space indented,
// no final line feed.
[[nodiscard]] std::string write_window_state(const WindowState& state);

// A WindowState from a whole JSON text: object (any order, other keys ignored, each of the five
// exactly once) or an array of the five values; integers within signed 32 bits.
[[nodiscard]] Result<WindowState> read_window_state(std::string_view text);

// The state to save for a placement: maximized when shown maximized, or minimized with the
// restore-to-maximized flag; the normal rectangle as left, top, width, height.
[[nodiscard]] WindowState window_state_from_placement(const WindowPlacement& placement);

// The placement to apply: the saved rectangle and show state when a usable state is given
// (width and height at least 1, edges within 32 bits), else maximized with the current
// rectangle. The restore-to-maximized flag is always cleared.
[[nodiscard]] WindowPlacement placement_to_restore(const WindowPlacement& current,
                                                   const std::optional<WindowState>& saved);

// Writes the state of the placement to window.json, creating the data folder. A failure is
// written to stderr as "could not save window state to {}: {}\n"; the caller goes on.
void save_window_state(const WindowPlacement& placement);

// The placement to apply at start: window.json read and applied over the current placement;
// a missing, unreadable or unusable file gives maximized.
[[nodiscard]] WindowPlacement restore_window_state(const WindowPlacement& current);

// Reads window.json; empty when it is missing, unreadable or unparsable. A file that cannot be
// read (not a regular file, over window_state_file_limit) is written to stderr as a line
// naming it.
[[nodiscard]] std::optional<WindowState> load_window_state();

// Writes window.json (plain truncating write), creating the data folder first.
[[nodiscard]] Status store_window_state(const WindowState& state);

}  // namespace quorvel

/*
 * Keeps the main window's position, size and maximized flag in a small JSON file between runs.
 * Saving goes from a placement to a WindowState, to text, to the file; restoring takes the same
 * path backwards. The placement holds edges while the state holds a corner and a size, so the
 * arithmetic between them is done in 64 bits and checked or clamped to 32. Neither end of the path
 * reports an error to its caller: a failed save is printed, and a state that cannot be loaded or
 * used gives a maximized window.
 */
#include "storage/window_state.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "json/json_reader.h"
#include "json/json_value.h"
#include "json/json_writer.h"
#include "storage/data_folder.h"
#include "storage/posix_file.h"
#include "storage/storage_limits.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The order matters: set_member takes a position in this list, and the array form of the file
// stores its values in the same order. Reordering the names means changing set_member too, and
// changes how array files are read.
constexpr std::array<std::string_view, 5> member_names = {"left", "top", "width", "height",
                                                          "maximized"};

std::int32_t clamp_to_int32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool fits_int32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Stores one member's value into the state; the member is given by its position.
Status set_member(WindowState& state, std::size_t position, const JsonValue& value) {
    const std::string_view name = member_names[position];
    // Position 4 is "maximized", the one boolean; positions 0 to 3 are the integers handled below.
    if (position == 4) {
        const bool* flag = value.as_bool();
        if (flag == nullptr) {
            return std::unexpected(make_error("invalid type for `maximized`, expected a boolean"));
        }
        state.maximized = *flag;
        return {};
    }
    const std::int64_t* number = value.as_int();
    // A number outside the 32-bit range, such as 3000000000, is an error here rather than being
    // cut down to fit.
    if (number == nullptr || !fits_int32(*number)) {
        return std::unexpected(
            make_error("invalid value for `" + std::string(name) + "`, expected i32"));
    }
    // Must list the fields in the order of the first four member_names.
    std::array<std::int32_t*, 4> fields = {&state.left, &state.top, &state.width, &state.height};
    *fields[position] = static_cast<std::int32_t>(*number);
    return {};
}

// Accepts the members in any order and skips unknown ones, but needs each of the five exactly
// once. A repeated name is an error, so neither value silently wins.
Result<WindowState> read_object(const JsonObject& object) {
    WindowState state;
    std::array<bool, 5> seen{};
    for (const JsonMember& member : object) {
        const auto* found = std::ranges::find(member_names, member.name);
        if (found == member_names.end()) {
            continue;
        }
        const auto position = static_cast<std::size_t>(found - member_names.begin());
        if (seen[position]) {
            return std::unexpected(make_error("duplicate field `" + member.name + "`"));
        }
        seen[position] = true;
        if (Status set = set_member(state, position, member.value); !set) {
            return std::unexpected(set.error());
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) {
            return std::unexpected(
                make_error("missing field `" + std::string(member_names[i]) + "`"));
        }
    }
    return state;
}

// The values go by position: [10, 20, 800, 600, false] gives left 10, top 20, width 800, height
// 600, not maximized. The length check also keeps set_member's index within member_names.
Result<WindowState> read_array(const JsonArray& array) {
    if (array.size() != member_names.size()) {
        return std::unexpected(make_error("invalid length " + std::to_string(array.size()) +
                                          ", expected struct WindowState with 5 elements"));
    }
    WindowState state;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (Status set = set_member(state, i, array[i]); !set) {
            return std::unexpected(set.error());
        }
    }
    return state;
}

}  // namespace

fs::path window_state_path() {
    return data_folder_path() / "window.json";
}

std::string write_window_state(const WindowState& state) {
    const JsonObject object = {{"left", state.left},
                               {"top", state.top},
                               {"width", state.width},
                               {"height", state.height},
                               {"maximized", state.maximized}};
    return write_json(JsonValue(object), JsonLayout::Indented);
}

// Both an object and a plain array are accepted, although write_window_state produces only the
// object.
Result<WindowState> read_window_state(std::string_view text) {
    Result<JsonValue> value = parse_json(text);
    if (!value) {
        return std::unexpected(value.error());
    }
    if (const JsonObject* object = value->as_object()) {
        return read_object(*object);
    }
    if (const JsonArray* array = value->as_array()) {
        return read_array(*array);
    }
    return std::unexpected(make_error("invalid type, expected struct WindowState"));
}

// The subtraction is widened first because two 32-bit edges can lie further apart than 32 bits
// hold: left -2000000000 and right 2000000000 give 4000000000, stored as 2147483647. A window
// minimized from the maximized state is saved as maximized, and the minimized state itself is not
// kept.
WindowState window_state_from_placement(const WindowPlacement& placement) {
    const WindowRect& rect = placement.normal;
    return WindowState{
        .left = rect.left,
        .top = rect.top,
        .width = clamp_to_int32(std::int64_t{rect.right} - rect.left),
        .height = clamp_to_int32(std::int64_t{rect.bottom} - rect.top),
        .maximized = placement.show == ShowState::Maximized ||
                     (placement.show == ShowState::Minimized && placement.restore_to_maximized),
    };
}

WindowPlacement placement_to_restore(const WindowPlacement& current,
                                     const std::optional<WindowState>& saved) {
    // Starting from the current placement keeps its normal rectangle when the saved one is
    // unusable, and whatever else is not set below.
    WindowPlacement placement = current;
    placement.restore_to_maximized = false;
    // A rectangle whose far edges leave the 32-bit range cannot be formed; it is as unusable
    // as one without size.
    const bool usable = saved && saved->width >= 1 && saved->height >= 1 &&
                        fits_int32(std::int64_t{saved->left} + saved->width) &&
                        fits_int32(std::int64_t{saved->top} + saved->height);
    if (!usable) {
        placement.show = ShowState::Maximized;
        return placement;
    }
    // These 32-bit sums cannot overflow, since both were checked above. For example, left
    // 2147483000 with width 800 would reach 2147483800, past the maximum of 2147483647, and has
    // already been turned away. A negative left is fine: -100 with width 800 gives right 700.
    placement.normal = WindowRect{.left = saved->left,
                                  .top = saved->top,
                                  .right = saved->left + saved->width,
                                  .bottom = saved->top + saved->height};
    placement.show = saved->maximized ? ShowState::Maximized : ShowState::Normal;
    return placement;
}

// A missing file, a failed read and a text that does not parse all give nothing, but only the
// failed read prints a message.
std::optional<WindowState> load_window_state() {
    Result<std::optional<std::string>> text =
        read_data_file(window_state_path(), window_state_file_limit);
    if (!text) {
        std::fprintf(stderr, "%s\n", text.error().message.c_str());
        return std::nullopt;
    }
    // The outer result held no error; this inner optional is empty when the file does not exist,
    // as on a first run.
    if (!*text) {
        return std::nullopt;
    }
    Result<WindowState> state = read_window_state(**text);
    if (!state) {
        return std::nullopt;
    }
    return *state;
}

Status store_window_state(const WindowState& state) {
    const std::string text = write_window_state(state);
    const fs::path file = window_state_path();
    // O_CREAT makes the file but not its folder, so the folder has to come first.
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return folder;
    }
    // The file is rewritten in place; O_TRUNC keeps the tail of a longer old text from remaining
    // after the new one.
    Result<FileDescriptor> out = open_private_file(file, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out) {
        return std::unexpected(out.error());
    }
    Status written = write_all(out->get(), text);
    // Closed even after a failed write. The write's error is then the one returned, and the
    // close's error counts only when the write succeeded.
    Status closed = out->close();
    return written ? closed : written;
}

void save_window_state(const WindowPlacement& placement) {
    if (Status saved = store_window_state(window_state_from_placement(placement)); !saved) {
        std::fprintf(stderr, "could not save window state to %s: %s\n", window_state_path().c_str(),
                     saved.error().message.c_str());
    }
}

WindowPlacement restore_window_state(const WindowPlacement& current) {
    return placement_to_restore(current, load_window_state());
}

}  // namespace quorvel

/*
 * Colours the variable references in text boxes and keeps the colours current as the text or the
 * environments change. Each box passed to show_references gets handlers for its own edits, tool
 * tips and keys, and joins a shared list. A change of the environments drops the shared scope and
 * recolours the list, and the next lookup builds the scope anew.
 */
#include "ui/reference_colors.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/environment_state.h"
#include "ui/reference_marks.h"

namespace quorvel {

namespace {

// By ReferenceRole.
constexpr std::array<std::string_view, 2> role_brushes = {"AccentTextFillColorPrimaryBrush",
                                                          "SystemFillColorCriticalBrush"};

struct ColouredBoxes {
    std::vector<platform::TextBox> boxes;
    // The scope of the environments as last changed, made once for every box.
    std::optional<VariableScope> scope;
    bool watching = false;
};

ColouredBoxes& coloured() {
    static ColouredBoxes state;
    return state;
}

// The reference returned holds only until the environments change, since the watcher then resets
// the scope; use it at once and do not keep it.
const VariableScope& current_scope() {
    ColouredBoxes& state = coloured();
    if (!state.scope) {
        state.scope.emplace(environment_state().environments);
    }
    return *state.scope;
}

std::vector<ReferenceMark> marks_of(const platform::TextBox& box) {
    auto text = box.Text();
    // A box whose text cannot be read yields no marks, the same as one without references.
    return text ? reference_marks(*text, current_scope()) : std::vector<ReferenceMark>();
}

Status colour(const platform::TextBox& box) {
    std::vector<platform::StyledRun> runs;
    for (const ReferenceMark& mark : marks_of(box)) {
        // The role's number is used as an index into role_brushes, so the order of the two must
        // agree.
        runs.push_back({mark.start, mark.length, static_cast<std::uint8_t>(mark.role)});
    }
    return box.TextColors(runs, role_brushes);
}

void watch_once() {
    ColouredBoxes& state = coloured();
    if (state.watching) {
        return;
    }
    state.watching = true;
    watch_environments([] {
        // The reset has to come before the recolouring, or the boxes would be coloured by the old
        // environments.
        coloured().scope.reset();
        recolour_references();
        return true;
    });
}

}  // namespace

Status show_references(const platform::TextBox& box) {
    watch_once();
    if (Status wired = box.TextChanged(
            [](const platform::TextBox& sender) { static_cast<void>(colour(sender)); });
        !wired) {
        return wired;
    }
    if (Status tips = box.ToolTipAt(
            [box](std::size_t index) { return reference_tool_tip(marks_of(box), index); });
        !tips) {
        return tips;
    }
    if (Status keys =
            box.KeyDown([](const platform::TextBox& sender, platform::KeyRoutedEventArgs& args) {
                if (args.key == platform::VirtualKey::I && args.control && !args.shift) {
                    static_cast<void>(sender.ShowToolTipAtCaret());
                    args.handled = true;
                }
            });
        !keys) {
        return keys;
    }
    // Reached only when all the handlers are in place, so a box that failed earlier is not
    // recoloured with the others.
    coloured().boxes.push_back(box);
    return colour(box);
}

std::size_t recolour_references() {
    std::vector<platform::TextBox>& boxes = coloured().boxes;
    // A box that can no longer be coloured leaves the list here, and the count returned is of
    // those that remain.
    std::erase_if(boxes, [](const platform::TextBox& box) { return !colour(box); });
    return boxes.size();
}

}  // namespace quorvel

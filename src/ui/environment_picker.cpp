/*
 * Shows the environments in a combo box and makes the chosen one active. A choice goes through
 * change_environments, which tells the watchers, and the watcher registered here brings the box
 * back in step with the state. The same refresh runs at installation. The loop ends because a
 * selection that already matches the active environment changes nothing. The host, the box and the
 * names it was built from live in one slot per thread, which a new main window takes over.
 */
#include "ui/environment_picker.h"

#include <string>
#include <vector>

#include "screen_parts/error_lines.h"
#include "screen_parts/markup_loader.h"
#include "screen_parts/markup_text.h"
#include "ui/environment_state.h"

namespace quorvel {

namespace {

constexpr std::string_view no_environment_label = "No environment";

// {0} namespace attributes, {1} the items, {2} the escaped tooltip.
constexpr std::string_view picker_template = R"markup(<ComboBox {0} x:Name="EnvironmentPicker"
        MinWidth="180" AutomationProperties.Name="Environment" ToolTipService.ToolTip="{2}">{1}</ComboBox>)markup";

struct PickerSlot {
    std::optional<platform::Grid> host;
    std::optional<platform::ComboBox> picker;
    // Compared with the current names to decide whether the box must be built again.
    std::vector<std::string> labels;  // the items the picker was built with
};

// The UI thread's picker.
PickerSlot& picker_slot() {
    thread_local PickerSlot slot;
    return slot;
}

// The order matters: "No environment" is item 0 and the environment at position n is item n + 1,
// which active_index and choose both count on.
std::vector<std::string> picker_labels(const EnvironmentState& state) {
    std::vector<std::string> labels{std::string(no_environment_label)};
    for (const Environment& environment : state.environments.environments) {
        labels.push_back(environment.name);
    }
    return labels;
}

std::int32_t active_index(const EnvironmentState& state) {
    const Environment* active = active_environment(state.environments);
    if (active == nullptr) {
        return 0;
    }
    // The active environment is an element of the vector, so its distance from the first one is
    // its position. With Dev and Staging, Staging active gives 1 + 1 = 2.
    return static_cast<std::int32_t>(active - state.environments.environments.data()) + 1;
}

std::string picker_markup(const std::vector<std::string>& labels, const EnvironmentState& state) {
    std::string items;
    for (const std::string& label : labels) {
        // Names are free text, and one such as R&D would make the markup ill-formed if it were not
        // escaped.
        items += "<x:String>" + escape_xml(label) + "</x:String>";
    }
    const std::string tip = state.damage ? state.damage->message : "Environment (Ctrl+Shift+E)";
    return fill_template(picker_template, {namespace_attributes, items, escape_xml(tip)});
}

void choose(std::int32_t index) {
    const EnvironmentState& state = environment_state();
    // -1 means that nothing is selected. An index equal to the active one comes from
    // refresh_picker moving the selection itself; storing it would write the file and start
    // another refresh.
    if (index < 0 || index == active_index(state)) {
        return;
    }
    // Stays empty for item 0, which makes no environment active.
    std::optional<std::string> active;
    if (index > 0) {
        active = state.environments.environments.at(static_cast<std::size_t>(index - 1)).name;
    }
    const Status chosen =
        change_environments([&](Environments& environments) { environments.active = active; });
    if (!chosen) {
        write_error_line("could not save the active environment: ", chosen.error());
    }
}

// Rebuilds the picker when the names changed (a combo box's items come only from markup),
// else only moves its selection; false once the window has gone.
Result<bool> refresh_picker() {
    PickerSlot& slot = picker_slot();
    if (!slot.host || !slot.host->IsAlive()) {
        return false;
    }
    const EnvironmentState& state = environment_state();
    std::vector<std::string> labels = picker_labels(state);
    if (!slot.picker || labels != slot.labels) {
        // Parsed before the host is cleared, so a picker that cannot be built leaves the old one
        // standing.
        auto picker = load_markup<platform::ComboBox>(picker_markup(labels, state));
        if (!picker) {
            return std::unexpected(picker.error());
        }
        if (Status wired = picker->SelectionChanged([](const platform::ComboBox& sender) {
                choose(sender.SelectedIndex().value_or(-1));
            });
            !wired) {
            return std::unexpected(wired.error());
        }
        if (Status cleared = slot.host->Children().Clear(); !cleared) {
            return std::unexpected(cleared.error());
        }
        if (Status shown = slot.host->Children().Append(*picker); !shown) {
            return std::unexpected(shown.error());
        }
        slot.picker = *picker;
        slot.labels = std::move(labels);
    }
    // While the file is damaged each change is refused, so the box is not offered.
    if (Status enabled = slot.picker->IsEnabled(!state.damage); !enabled) {
        return std::unexpected(enabled.error());
    }
    if (slot.picker->SelectedIndex().value_or(-1) != active_index(state)) {
        if (Status moved = slot.picker->SelectedIndex(active_index(state)); !moved) {
            return std::unexpected(moved.error());
        }
    }
    return true;
}

}  // namespace

Status install_environment_picker(const platform::Grid& host) {
    PickerSlot& slot = picker_slot();
    // The watcher stays registered for good, so it is added on the first installation only; a
    // second one would refresh the same slot twice on each change.
    const bool first = !slot.host;
    slot = PickerSlot{host, std::nullopt, {}};
    if (first) {
        watch_environments([] {
            Result<bool> refreshed = refresh_picker();
            if (!refreshed) {
                write_error_line("could not show the environments: ", refreshed.error());
            }
            return true;  // the slot outlives a window: a new main window reuses it
        });
    }
    Result<bool> refreshed = refresh_picker();
    if (!refreshed) {
        return std::unexpected(refreshed.error());
    }
    return {};
}

Status focus_environment_picker() {
    const PickerSlot& slot = picker_slot();
    // A picker whose window has closed is still in the slot, so its presence alone is not enough.
    if (!slot.picker || !slot.picker->IsAlive()) {
        return {};
    }
    auto focused = slot.picker->Focus(platform::FocusState::Keyboard);
    if (!focused) {
        return std::unexpected(focused.error());
    }
    return {};
}

}  // namespace quorvel

#pragma once

// The environment picker at the right end of the menu bar: "No environment" and each
// environment by name; choosing one makes it the active environment, remembered in
// environments.json.

#include "common/error.h"
#include "platform/platform.h"

namespace quorvel {

// Puts the picker into the main window's "EnvironmentPickerHost" and keeps it in step with
// every change of the environments. UI thread.
[[nodiscard]] Status install_environment_picker(const platform::Grid& host);

// Gives the picker the keyboard focus (its shortcut, Ctrl+Shift+E); nothing before it is installed.
[[nodiscard]] Status focus_environment_picker();

}  // namespace quorvel

#pragma once

// The environments of this run, on the UI thread: what every send resolves its references
// with, what the picker and the environments window show and change.

#include <functional>
#include <optional>
#include <string>

#include "common/error.h"
#include "variables/environment.h"

namespace quorvel {

// The environments as last loaded or changed, read from environments.json on first use. While
// the file is damaged they are empty and `damage` holds the load's error (path, line, column);
// every change is then refused until the user starts over. `store_failure` holds why the last
// store failed (the change lives in memory only); a store that succeeds or a reload clears it.
struct EnvironmentState {
    Environments environments;
    std::optional<Error> damage;
    std::optional<Error> store_failure;
};

// UI thread only.
[[nodiscard]] const EnvironmentState& environment_state();

// Reads environments.json again (the start, or a test that wrote the file).
void reload_environments();

// Applies a change to the environments, stores the file and tells every watcher. Refuses,
// changing nothing, while the file is damaged; a failed store keeps the change in memory (sends
// use it) and returns the error.
[[nodiscard]] Status change_environments(const std::function<void(Environments&)>& change);

// The same, without writing the file: for typing in the environments window, stored later by
// store_changed_environments.
[[nodiscard]] Status change_environments_unsaved(const std::function<void(Environments&)>& change);

// Stores what change_environments_unsaved changed; nothing when nothing is waiting. What failed
// to store stays waiting.
[[nodiscard]] Status store_changed_environments();

// Sets the damaged file aside and starts from no environments.
[[nodiscard]] Status start_environments_over();

// The active environment's name, or nothing when none is active.
[[nodiscard]] std::optional<std::string> active_environment_name();

// Registers a call made after every change, reload and start over (the picker, the window);
// it returns false once its screen is gone, and is then dropped.
void watch_environments(std::function<bool()> watcher);

}  // namespace quorvel

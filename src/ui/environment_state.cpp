#include "ui/environment_state.h"

#include <vector>

#include "storage/environments_file.h"

namespace quorvel {

namespace {

struct StateSlot {
    bool loaded = false;
    bool unsaved = false;
    EnvironmentState state;
    std::vector<std::function<bool()>> watchers;
};

// The UI thread's slot; no other thread reaches it.
StateSlot& slot() {
    thread_local StateSlot the_slot;
    return the_slot;
}

void load_into(StateSlot& s) {
    s.loaded = true;
    s.unsaved = false;
    Result<Environments> loaded = load_environments();
    s.state.environments = loaded ? std::move(*loaded) : Environments{};
    // Moving the value out above leaves `loaded` still counting as a success, so this test holds.
    s.state.damage = loaded ? std::nullopt : std::optional<Error>(loaded.error());
    s.state.store_failure.reset();
}

Status store_into_file(StateSlot& s) {
    Status stored = store_environments(s.state.environments);
    s.state.store_failure = stored ? std::nullopt : std::optional<Error>(stored.error());
    return stored;
}

StateSlot& loaded_slot() {
    StateSlot& s = slot();
    if (!s.loaded) {
        load_into(s);
    }
    return s;
}

void tell_watchers() {
    // A watcher may register another (a window opened from a watcher): go by index.
    std::vector<std::function<bool()>>& watchers = slot().watchers;
    for (std::size_t i = 0; i < watchers.size();) {
        // The index moves on only when the watcher stays: if the second of three is dropped, the
        // third slides into its place and is called next. The size is read again on each turn, so
        // a watcher added by a call is told in the same pass.
        if (watchers[i]()) {
            ++i;
        } else {
            watchers.erase(watchers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

Status refuse_if_damaged(const StateSlot& s) {
    if (s.state.damage) {
        return std::unexpected(*s.state.damage);
    }
    return {};
}

}  // namespace

const EnvironmentState& environment_state() {
    return loaded_slot().state;
}

void reload_environments() {
    // Typed changes that were still waiting are replaced by what the file holds.
    load_into(slot());
    tell_watchers();
}

Status change_environments(const std::function<void(Environments&)>& change) {
    StateSlot& s = loaded_slot();
    if (Status sound = refuse_if_damaged(s); !sound) {
        return sound;
    }
    change(s.state.environments);
    s.unsaved = false;
    Status stored = store_into_file(s);
    tell_watchers();
    return stored;
}

Status change_environments_unsaved(const std::function<void(Environments&)>& change) {
    StateSlot& s = loaded_slot();
    if (Status sound = refuse_if_damaged(s); !sound) {
        return sound;
    }
    change(s.state.environments);
    s.unsaved = true;
    // The watchers are not told, so a screen is not rebuilt under the user's typing.
    return {};
}

Status store_changed_environments() {
    StateSlot& s = loaded_slot();
    if (!s.unsaved) {
        return {};
    }
    // A failed store stays waiting, so that the next one (at the latest on close) tries again.
    Status stored = store_into_file(s);
    s.unsaved = !stored;
    return stored;
}

Status start_environments_over() {
    StateSlot& s = loaded_slot();
    // Done first: if the file cannot be set aside, nothing is reloaded and the damage stays in
    // force.
    Result<std::filesystem::path> aside = set_damaged_environments_aside();
    if (!aside) {
        return std::unexpected(aside.error());
    }
    load_into(s);
    tell_watchers();
    return {};
}

std::optional<std::string> active_environment_name() {
    const Environment* active = active_environment(environment_state().environments);
    return active == nullptr ? std::nullopt : std::optional<std::string>(active->name);
}

void watch_environments(std::function<bool()> watcher) {
    // The new watcher is not called here and the file is not loaded, so a screen fills itself once
    // after registering.
    slot().watchers.push_back(std::move(watcher));
}

}  // namespace quorvel

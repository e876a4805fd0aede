#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "screen_parts/error_lines.h"
#include "ui/tab_registry.h"

namespace quorvel {

// Runs an operation on the tab with this id, if it is still open; a failure is the tab's error
// line. Handlers capture only the id, so a tab closed meanwhile is silently left alone.
template <class Operation>
void for_tab(std::uint64_t tab_id, Operation operation) {
    const SharedTab tab = find_tab(tab_id);
    if (!tab) {
        return;
    }
    if (Status done = operation(*tab); !done) {
        write_tab_error(tab_id, done.error());
    }
}

// A selector bar's SelectionChanged handler: runs `operation(tab_id, item)` on the newly
// selected item, if there is one; a failure is the tab's error line.
template <class Operation>
auto on_selected_item(std::uint64_t tab_id, Operation operation) {
    return [tab_id, operation](const platform::SelectorBar& sender) {
        auto selected = sender.SelectedItem();
        if (!selected || !*selected) {
            return;
        }
        if (Status done = operation(tab_id, **selected); !done) {
            write_tab_error(tab_id, done.error());
        }
    };
}

}  // namespace quorvel

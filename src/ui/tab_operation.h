#pragma once

#include <cstdint>

#include "ui/error_lines.h"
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

}  // namespace quorvel

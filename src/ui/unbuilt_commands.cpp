/*
 * Empty bodies that keep no state, callable in any order.
 */
#include "ui/unbuilt_commands.h"

namespace quorvel {

Status open_history_window() {
    return {};
}

void close_history_window() {}

void reload_favorites() {}

}  // namespace quorvel

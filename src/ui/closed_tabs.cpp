/*
 * Keeps closed tabs as a stack for each thread: closing pushes a snapshot with the tab's index,
 * reopening pops the newest and restores it into a fresh tab. remember_closed_tab needs the
 * registry to know the tab's position still, and passes over a tab that has none.
 */
#include "ui/closed_tabs.h"

#include <deque>

#include "screen_parts/error_lines.h"
#include "ui/request_tab_page.h"
#include "ui/tab_registry.h"
#include "ui/tab_snapshot.h"

namespace quorvel {

namespace {

struct ClosedTab {
    SessionTab kept;
    std::uint32_t position = 0;
};

// The UI thread's closed tabs, the last closed at the back.
std::deque<ClosedTab>& closed_tabs() {
    thread_local std::deque<ClosedTab> closed;
    return closed;
}

}  // namespace

void remember_closed_tab(const RequestTab& tab) {
    const auto position = tab_position(tab.tab_id);
    if (!position) {
        return;
    }
    auto kept = snapshot_tab(tab);
    if (!kept) {
        write_tab_error(tab.tab_id, kept.error());
        return;
    }
    auto& closed = closed_tabs();
    closed.push_back({std::move(*kept), position->index});
    // Trims from the front, so with 20 kept a 21st close drops the oldest.
    while (closed.size() > closed_tabs_kept) {
        closed.pop_front();
    }
}

Status reopen_closed_tab() {
    auto& closed = closed_tabs();
    if (closed.empty()) {
        return {};
    }
    // Moved out first, since pop_back destroys the entry.
    ClosedTab last = std::move(closed.back());
    closed.pop_back();
    auto opened = open_request_tab_at(last.position, true);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    Status restored = restore_tab(**opened, last.kept);
    refresh_close_commands();
    return restored;
}

bool has_closed_tabs() {
    return !closed_tabs().empty();
}

void forget_closed_tabs() {
    closed_tabs().clear();
}

}  // namespace quorvel

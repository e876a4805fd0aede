#include "ui/session_keeper.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen_parts/error_lines.h"
#include "storage/session_file.h"
#include "ui/main_window.h"
#include "ui/request_tab_page.h"
#include "ui/session_writer.h"
#include "ui/tab_registry.h"
#include "ui/tab_snapshot.h"

namespace quorvel {

namespace {

struct Keeper {
    // Saved tabs not opened yet: those left of the selected one in their order (the last is
    // opened next, at the front), and those right of it (the first is opened next, after
    // `right_anchor`).
    std::vector<SessionTab> pending_left;
    std::deque<SessionTab> pending_right;
    std::optional<platform::TabViewItem> right_anchor;
    std::optional<platform::DispatcherQueueTimer> timer;
    std::optional<Session> written;  // what the file holds or is about to hold
    SessionWriter writer;
    std::string last_failure;  // of reading the tabs: reported once until another one comes
    bool closed = false;
};

// The UI thread's keeper for the main window of now (a test may build another).
thread_local std::shared_ptr<Keeper> keeper_slot;

void report_once(Keeper& keeper, std::string_view prefix, const Error& failure) {
    if (failure.message != keeper.last_failure) {
        keeper.last_failure = failure.message;
        write_error_line(prefix, failure);
    }
}

// The tabs as they stand, with those still waiting to be opened in their places.
Result<Session> snapshot(const Keeper& keeper) {
    Session session;
    session.tabs.assign(keeper.pending_left.begin(), keeper.pending_left.end());
    const SharedTab selected = current_tab();
    for (const SharedTab& tab : tabs_in_order()) {
        if (tab == selected) {
            session.selected = session.tabs.size();
        }
        auto kept = snapshot_tab(*tab);
        if (!kept) {
            return std::unexpected(kept.error());
        }
        session.tabs.push_back(std::move(*kept));
    }
    session.tabs.insert(session.tabs.end(), keeper.pending_right.begin(),
                        keeper.pending_right.end());
    return session;
}

// Reads the tabs here, on the UI thread, and writes them when they differ from what was last
// handed to the writer: on its thread, or at once and here when the window closes.
void save_if_changed(Keeper& keeper, bool at_once) {
    auto session = snapshot(keeper);
    if (!session) {
        report_once(keeper, "could not read the open tabs: ", session.error());
        return;
    }
    keeper.last_failure.clear();
    // At the end a write still under way finishes first; one that failed is tried again.
    const bool unchanged =
        keeper.written && *keeper.written == *session && !(at_once && keeper.writer.finish());
    if (unchanged) {
        return;
    }
    keeper.written = *session;
    if (at_once) {
        static_cast<void>(keeper.writer.write_now(*session));
    } else {
        keeper.writer.write_later(std::move(*session));
    }
}

// Opens one waiting tab in its place, not selected; false when none waits.
bool open_next(Keeper& keeper) {
    std::optional<SessionTab> kept;
    std::uint32_t position = 0;
    const bool right = !keeper.pending_right.empty();
    if (right) {
        kept = std::move(keeper.pending_right.front());
        keeper.pending_right.pop_front();
        position = UINT32_MAX;
        if (keeper.right_anchor) {
            auto index = main_window().tab_view.TabItems().IndexOf(*keeper.right_anchor);
            if (index && *index) {
                position = **index + 1;
            }
        }
    } else if (!keeper.pending_left.empty()) {
        kept = std::move(keeper.pending_left.back());
        keeper.pending_left.pop_back();
    } else {
        return false;
    }
    auto opened = open_request_tab_at(position, false);
    if (!opened) {
        write_error_line("could not restore a tab: ", opened.error());
        return true;
    }
    if (right) {
        keeper.right_anchor = (*opened)->tab_item;
    }
    if (Status restored = restore_tab(**opened, *kept); !restored) {
        write_tab_error((*opened)->tab_id, restored.error());
    }
    return true;
}

// One waiting tab per turn of the event loop, each after a paint, so that the window stays
// responsive while they come.
void open_waiting_tabs(const std::weak_ptr<Keeper>& weak) {
    auto queue = platform::DispatcherQueue::GetForCurrentThread();
    if (!queue) {
        return;
    }
    static_cast<void>((*queue)->TryEnqueue(platform::DispatcherQueuePriority::Low, [weak] {
        const std::shared_ptr<Keeper> keeper = weak.lock();
        if (!keeper || keeper != keeper_slot || keeper->closed) {
            return;
        }
        if (open_next(*keeper)) {
            refresh_close_commands();
            open_waiting_tabs(weak);
        }
    }));
}

}  // namespace

bool restore_session() {
    if (keeper_slot) {
        // A write for the window before (only tests build a second one) ends first: the data
        // folder may change with the next window.
        static_cast<void>(keeper_slot->writer.finish());
    }
    keeper_slot = std::make_shared<Keeper>();
    Keeper& keeper = *keeper_slot;
    auto load = load_session();
    if (!load) {
        write_error_line("open tabs not restored: ", load.error());
        return false;
    }
    if (load->damage) {
        const std::string line = "open tabs not restored: " + *load->damage + "\n";
        std::fputs(line.c_str(), stderr);
    }
    if (!load->session || load->session->tabs.empty()) {
        return false;
    }
    Session& session = *load->session;
    // What was read is what the file holds: no write until something changes.
    keeper.written = session;
    const auto selected = static_cast<std::ptrdiff_t>(session.selected);
    auto opened = open_request_tab(std::nullopt);
    if (!opened) {
        write_error_line("open tabs not restored: ", opened.error());
        return false;
    }
    if (Status restored = restore_tab(**opened, session.tabs[session.selected]); !restored) {
        write_tab_error((*opened)->tab_id, restored.error());
    }
    keeper.pending_left.assign(std::make_move_iterator(session.tabs.begin()),
                               std::make_move_iterator(session.tabs.begin() + selected));
    keeper.pending_right.assign(std::make_move_iterator(session.tabs.begin() + selected + 1),
                                std::make_move_iterator(session.tabs.end()));
    keeper.right_anchor = (*opened)->tab_item;
    open_waiting_tabs(keeper_slot);
    return true;
}

Status keep_session(const platform::Window& window) {
    if (!keeper_slot) {
        keeper_slot = std::make_shared<Keeper>();
    }
    auto timer = platform::DispatcherQueueTimer::Create();
    if (!timer) {
        return std::unexpected(timer.error());
    }
    timer->Interval(session_check_delay);
    const std::weak_ptr<Keeper> weak = keeper_slot;
    timer->Tick([weak] {
        const std::shared_ptr<Keeper> keeper = weak.lock();
        if (!keeper || keeper->closed) {
            return;
        }
        if (!keeper->pending_left.empty() || !keeper->pending_right.empty()) {
            keeper->timer->Start();  // once every saved tab is open
            return;
        }
        save_if_changed(*keeper, false);
    });
    keeper_slot->timer = *timer;
    return window.InputSeen([](const platform::Window&) { note_session_change(); });
}

void note_session_change() {
    const std::shared_ptr<Keeper> keeper = keeper_slot;
    if (keeper && keeper->timer && !keeper->closed && !keeper->timer->IsRunning()) {
        keeper->timer->Start();
    }
}

void save_session_now() {
    const std::shared_ptr<Keeper> keeper = keeper_slot;
    if (!keeper || keeper->closed) {
        return;
    }
    save_if_changed(*keeper, true);
    keeper->closed = true;
    if (keeper->timer) {
        keeper->timer->Stop();
    }
    keeper->pending_left.clear();
    keeper->pending_right.clear();
}

bool restoring_session() {
    const std::shared_ptr<Keeper> keeper = keeper_slot;
    return keeper && (!keeper->pending_left.empty() || !keeper->pending_right.empty());
}

}  // namespace quorvel

#include "history_window/history_read.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "common/detached_thread.h"
#include "common/running_count.h"
#include "history_window/history_live.h"
#include "history_window/history_refresh.h"
#include "platform/dispatcher_queue.h"
#include "screen_parts/error_lines.h"
#include "storage/history_log.h"
#include "storage/history_reader.h"

namespace quorvel {

namespace {

// What a worker hands to the UI thread: the snapshot of the log and its index.
struct HistoryRead {
    HistorySnapshot snapshot;
    SearchIndex index;
};

// The reads still running.
RunningCount& running_reads() {
    // Never destroyed: a worker may still end while the process exits.
    static auto* reads = new RunningCount;
    return *reads;
}

// The tests' hold on reads: while held, each read started waits after reading until its number
// is released.
struct ReadHold {
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    std::vector<bool> released;
};

ReadHold& read_hold() {
    static auto* hold = new ReadHold;
    return *hold;
}

// One more read is running; its number under the hold, if one is on.
std::optional<std::size_t> count_started_read() {
    running_reads().start();
    ReadHold& hold = read_hold();
    const std::lock_guard guard(hold.lock);
    if (!hold.held) {
        return std::nullopt;
    }
    hold.released.push_back(false);
    return hold.released.size() - 1;
}

void count_ended_read() {
    running_reads().end();
}

void wait_while_held(std::optional<std::size_t> number) {
    if (!number) {
        return;
    }
    ReadHold& hold = read_hold();
    std::unique_lock guard(hold.lock);
    hold.changed.wait(guard, [&hold, number] {
        return !hold.held || *number >= hold.released.size() || hold.released[*number];
    });
}

// Counts the windows opened in this process, so that a read's result goes only to the window
// that started it: one closed (or closed and opened again) since has another number.
thread_local std::uint64_t reads_started = 0;

// A dropped read can hold hundreds of megabytes in millions of blocks; they are freed on a
// thread of their own, so that freeing them does not hold up the UI thread.
void drop_in_background(std::unique_ptr<HistoryRead> read) {
    static_cast<void>(start_detached([read = std::move(read)]() mutable { read.reset(); }));
}

void deliver_read(std::uint64_t generation, std::unique_ptr<HistoryRead> read) {
    HistoryWindow* state = history_window_if_any();
    if (state == nullptr || state->reading != generation) {
        drop_in_background(std::move(read));
        return;
    }
    state->reading = 0;
    forget_rows(*state, HistoryPage::History);
    state->history = HistoryList(std::move(read->snapshot.entries));
    state->history_lines = {read->snapshot.end, {}};
    state->history_index = std::move(read->index);
    for (AppendedHistoryEntry& appended : std::exchange(state->arrived, {})) {
        static_cast<void>(insert_appended_entry(*state, std::move(appended)));
    }
    if (Status refreshed = refresh_history_window(); !refreshed) {
        write_error_line("history window: ", refreshed.error());
    }
}

HistoryRead read_with_index() {
    HistoryRead read{read_history_snapshot(), {}};
    // The log is read on as many threads as it is parsed on; the index is built the same way.
    read.index = SearchIndex(read.snapshot.entries, history_reader_threads());
    return read;
}

}  // namespace

void start_reading_history(HistoryWindow& state) {
    auto queue = platform::DispatcherQueue::GetForCurrentThread();
    if (queue) {
        const std::uint64_t generation = ++reads_started;
        const std::optional<std::size_t> number = count_started_read();
        Status started = start_detached([queue = std::move(*queue), generation, number] {
            auto read = std::make_unique<HistoryRead>(read_with_index());
            wait_while_held(number);
            // A closed queue means the program is ending: the result is dropped with the task.
            static_cast<void>(queue->try_enqueue([generation, read = std::move(read)]() mutable {
                deliver_read(generation, std::move(read));
            }));
            count_ended_read();
        });
        if (started) {
            state.reading = generation;
            return;
        }
        count_ended_read();
    }
    // Slower, but the window still fills.
    read_history_into(state);
}

bool wait_for_history_reads(std::size_t running, std::chrono::milliseconds limit) {
    return running_reads().wait_until_at_most(running, limit);
}

void hold_history_reads(bool held) {
    ReadHold& hold = read_hold();
    const std::lock_guard guard(hold.lock);
    hold.held = held;
    hold.released.clear();
    hold.changed.notify_all();
}

void release_history_read(std::size_t number) {
    ReadHold& hold = read_hold();
    const std::lock_guard guard(hold.lock);
    if (number < hold.released.size()) {
        hold.released[number] = true;
        hold.changed.notify_all();
    }
}

}  // namespace quorvel

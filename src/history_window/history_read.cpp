#include "history_window/history_read.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "common/detached_thread.h"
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

// The reads still running, and the test's hold on them.
struct RunningReads {
    std::mutex lock;
    std::condition_variable changed;
    std::size_t running = 0;
    bool held = false;
    std::vector<bool> released;
};

RunningReads& running_reads() {
    // Never destroyed: a worker may still end while the process exits.
    static auto* reads = new RunningReads;
    return *reads;
}

// The number the read has under the hold, if one is on.
std::optional<std::size_t> count_started_read() {
    RunningReads& reads = running_reads();
    const std::lock_guard guard(reads.lock);
    ++reads.running;
    if (!reads.held) {
        return std::nullopt;
    }
    reads.released.push_back(false);
    return reads.released.size() - 1;
}

void count_ended_read() {
    RunningReads& reads = running_reads();
    const std::lock_guard guard(reads.lock);
    --reads.running;
    reads.changed.notify_all();
}

void wait_while_held(std::optional<std::size_t> number) {
    if (!number) {
        return;
    }
    RunningReads& reads = running_reads();
    std::unique_lock guard(reads.lock);
    reads.changed.wait(guard, [&reads, number] {
        return !reads.held || *number >= reads.released.size() || reads.released[*number];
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
    state->history = std::move(read->snapshot.entries);
    state->history_end = read->snapshot.end;
    state->history_index = std::move(read->index);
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
    RunningReads& reads = running_reads();
    std::unique_lock guard(reads.lock);
    return reads.changed.wait_for(guard, limit,
                                  [&reads, running] { return reads.running <= running; });
}

void hold_history_reads(bool held) {
    RunningReads& reads = running_reads();
    const std::lock_guard guard(reads.lock);
    reads.held = held;
    reads.released.clear();
    reads.changed.notify_all();
}

void release_history_read(std::size_t number) {
    RunningReads& reads = running_reads();
    const std::lock_guard guard(reads.lock);
    if (number < reads.released.size()) {
        reads.released[number] = true;
        reads.changed.notify_all();
    }
}

}  // namespace quorvel

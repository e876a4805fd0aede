/*
 * Saves sessions on a detached thread that is started on demand and ends when nothing waits. The
 * thread holds its own reference to the shared State, whose single slot keeps only the newest
 * waiting session, while finish and write_now wait for the running flag to fall.
 */
#include "ui/session_writer.h"

#include "common/detached_thread.h"
#include "screen_parts/error_lines.h"
#include "storage/session_file.h"

namespace quorvel {

SessionWriter::SessionWriter() : state_(std::make_shared<State>()) {}

void SessionWriter::report(State& state, const Status& written) {
    std::string failure = written ? std::string() : written.error().message;
    bool report_it = false;
    {
        const std::lock_guard guard(state.lock);
        report_it = !failure.empty() && failure != state.last_failure;
        state.last_failure = std::move(failure);
    }
    if (report_it) {
        write_error_line("could not save the open tabs: ", written.error());
    }
}

void SessionWriter::drain(const std::shared_ptr<State>& state) {
    for (;;) {
        std::optional<Session> next;
        {
            std::unique_lock guard(state->lock);
            // Testing the slot and clearing the flag under one lock means a session from
            // write_later is either taken here or starts a new drain.
            if (!state->waiting) {
                state->running = false;
                state->idle.notify_all();
                return;
            }
            next = std::move(state->waiting);
            state->waiting.reset();
        }
        report(*state, save_session(*next));
    }
}

void SessionWriter::write_later(Session session) {
    {
        const std::lock_guard guard(state_->lock);
        state_->waiting = std::move(session);
        if (state_->running) {
            return;  // the running writer takes it next
        }
        state_->running = true;
    }
    Status started = start_detached([state = state_] { drain(state); });
    if (!started) {
        // The flag is already set, so without draining here finish would wait for ever.
        drain(state_);
    }
}

bool SessionWriter::finish() {
    std::unique_lock guard(state_->lock);
    state_->idle.wait(guard, [this] { return !state_->running; });
    return !state_->last_failure.empty();
}

Status SessionWriter::write_now(const Session& session) {
    {
        std::unique_lock guard(state_->lock);
        // The given session replaces the waiting one; the wait below keeps an older save from
        // landing after it.
        state_->waiting.reset();
        state_->idle.wait(guard, [this] { return !state_->running; });
    }
    Status written = save_session(session);
    report(*state_, written);
    return written;
}

}  // namespace quorvel

#pragma once

// Writing the session file away from the UI thread, where a flush to disk could stall typing.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "common/error.h"
#include "storage/session_json.h"

namespace quorvel {

// Writes sessions in the order they were handed over, dropping any that a later one replaced
// before its turn, on one writer thread at a time. Its members are called on one thread (the UI
// thread); the writer thread takes the lock only to pick up the next session.
class SessionWriter {
  public:
    SessionWriter();

    // Hands the session to the writer thread (started when none runs) and returns at once. A
    // failure to write is one line on stderr, "could not save the open tabs: {}", written once
    // until another failure or a success. Without a thread it writes here instead.
    void write_later(Session session);

    // Waits until the writer thread is done, then writes the session on this thread and returns
    // the result: nothing older can land after it.
    [[nodiscard]] Status write_now(const Session& session);

    // Waits until the writer thread is done; true when the last write failed.
    [[nodiscard]] bool finish();

  private:
    struct State {
        std::mutex lock;
        std::condition_variable idle;
        std::optional<Session> waiting;
        bool running = false;
        std::string last_failure;
    };

    // On the writer thread: writes what waits until nothing does.
    static void drain(const std::shared_ptr<State>& state);
    static void report(State& state, const Status& written);

    std::shared_ptr<State> state_;
};

}  // namespace quorvel

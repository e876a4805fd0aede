#pragma once

// Checking a body as JSON on a worker thread while it is typed, so that a keystroke in a body
// of megabytes never waits for the check. Only the latest text counts: one still waiting when
// a newer one comes is dropped unchecked, and an outcome that arrives after a newer text was
// submitted is dropped unshown.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/dispatcher.h"
#include "ui/json_check.h"

namespace quorvel {

class JsonCheckWorker {
  public:
    // Runs on the owner thread of the dispatcher with the check's outcome.
    using Done = std::move_only_function<void(std::optional<JsonFault> fault)>;

    explicit JsonCheckWorker(std::shared_ptr<Dispatcher> owner);

    // Checks `text` with check_json on a worker thread (at most one runs for this worker) and
    // posts `done` with the outcome to the dispatcher. `done` never runs once a later text was
    // submitted or forget() called: a text still waiting for the worker is replaced, and an
    // outcome that comes late is dropped. When no thread can start, checks here and runs `done`
    // before returning. Call on the dispatcher's owner thread.
    void submit(std::u16string text, Done done);

    // Drops the outcome of every check submitted so far. Owner thread.
    void forget();

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Dispatcher> owner_;
};

// Waits until no check is running on any worker, for at most `limit`; true when none is.
[[nodiscard]] bool wait_for_json_checks(std::chrono::milliseconds limit);

}  // namespace quorvel

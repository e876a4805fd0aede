#pragma once

// What the history window needs from the window that opens it. The history window knows its
// opener only through this interface, so it builds and is tested without the main window.

#include "common/error.h"
#include "records/records.h"

namespace quorvel {

// Implemented by the window that opens the history window; it must outlive the history
// window it opened. Called on the UI thread.
class HistoryWindowHost {
  public:
    virtual ~HistoryWindowHost() = default;

    // Shows the entry in the host's current request tab, or in a new one when none is selected
    // or the current one holds what the user typed, and brings the host to the front. It runs
    // the host's handlers, which may close the history window before it returns. The first
    // failing step is returned.
    [[nodiscard]] virtual Status load_entry(const HistoryEntry& entry) = 0;
};

}  // namespace quorvel

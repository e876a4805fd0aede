#pragma once

// Which lines of the history log the open window's list holds, so that an entry this program
// appends while the window is open is shown once: not lost while the log is being read, not
// doubled when the read found it already.

#include <cstddef>
#include <optional>
#include <vector>

#include "records/records.h"
#include "storage/history_log.h"

namespace quorvel {

// An entry this program has just appended to the history log, and where its line went.
struct AppendedHistoryEntry {
    HistoryEntry entry;
    HistoryLinePlace place;
};

// The list holds every line of the log before `end` (the end of the read, moved on by each
// appended line that follows it directly) and, at its top, the appended entries in `uncounted`
// (top first): those that came after a line this window never saw, from another instance.
// Clear history deletes up to `end` only, so the uncounted entries stay in the log and the list.
// After a clear that kept lines (sent while it asked), `end` is the replaced log's start, and
// the list is taken to hold what that log starts with.
struct HistoryLedger {
    HistoryMark end;
    std::vector<HistoryLinePlace> uncounted;
};

// Where the appended line goes in the list (0 is the top), the ledger updated; nothing when the
// list holds it already. A line that directly follows `end` goes right under the uncounted
// entries (it is older than they are) and counts, and so do the uncounted ones it joins up to;
// any other goes among the uncounted, by its place in the log, newest first.
[[nodiscard]] std::optional<std::size_t> place_appended_line(HistoryLedger& ledger,
                                                             const HistoryLinePlace& line);

}  // namespace quorvel

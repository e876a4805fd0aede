#include "history_window/history_ledger.h"

#include <algorithm>

namespace quorvel {

namespace {

bool same_file(const HistoryMark& a, const HistoryMark& b) {
    return a.device == b.device && a.inode == b.inode;
}

bool known(const HistoryMark& mark) {
    return mark.device != 0 || mark.inode != 0;
}

// Whether the line starts where the list's lines end: at the end of the same file, or at the
// start of a new log when the list holds no log at all.
bool follows(const HistoryMark& end, const HistoryLinePlace& line) {
    if (!known(line.after)) {
        return false;
    }
    if (end == HistoryMark{}) {
        return line.before.end == 0;
    }
    // A log a clear replaced with the lines it kept, which the list holds: the end of those
    // lines is not known, only that the file starts with them.
    if (end.end == 0 && same_file(end, line.before)) {
        return true;
    }
    return same_file(end, line.before) && end.end == line.before.end;
}

bool held_before(const HistoryMark& end, const HistoryLinePlace& line) {
    return known(line.after) && same_file(end, line.after) && line.after.end <= end.end;
}

}  // namespace

std::optional<std::size_t> place_appended_line(HistoryLedger& ledger,
                                               const HistoryLinePlace& line) {
    if (held_before(ledger.end, line) ||
        (known(line.after) &&
         std::ranges::find(ledger.uncounted, line) != ledger.uncounted.end())) {
        return std::nullopt;
    }
    if (follows(ledger.end, line)) {
        const std::size_t position = ledger.uncounted.size();
        ledger.end = line.after;
        while (!ledger.uncounted.empty() && follows(ledger.end, ledger.uncounted.back())) {
            ledger.end = ledger.uncounted.back().after;
            ledger.uncounted.pop_back();
        }
        return position;
    }
    // Lines of one file in the order they stand in it; a line of another file (the log was
    // replaced since) is taken as the newest.
    std::size_t position = 0;
    while (position < ledger.uncounted.size() &&
           same_file(ledger.uncounted[position].before, line.before) &&
           ledger.uncounted[position].before.end > line.before.end) {
        ++position;
    }
    ledger.uncounted.insert(ledger.uncounted.begin() + static_cast<std::ptrdiff_t>(position), line);
    return position;
}

}  // namespace quorvel

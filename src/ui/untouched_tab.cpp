/*
 * Stores a reduced copy of a tab's request and later compares a new reading with it. Both sides
 * pass through request_part, so a time stamp or an outcome cannot make equal requests differ.
 */
#include "ui/untouched_tab.h"

#include <memory>

#include "ui/send_command.h"

namespace quorvel {

HistoryEntry request_part(HistoryEntry entry) {
    entry.timestamp = 0;
    entry.status.reset();
    entry.error.reset();
    entry.elapsed_ms.reset();
    return entry;
}

Status mark_tab_untouched(RequestTab& tab) {
    // Dropped before the read, so that a failure leaves no older state for tab_is_untouched to
    // match.
    tab.untouched_request.reset();
    auto read = read_tab_request(tab);
    if (!read) {
        return std::unexpected(read.error());
    }
    tab.untouched_request = std::make_shared<const HistoryEntry>(request_part(std::move(*read)));
    return {};
}

void mark_tab_untouched_as(RequestTab& tab, const HistoryEntry& request) {
    tab.untouched_request = std::make_shared<const HistoryEntry>(request_part(request));
}

bool tab_is_untouched(const RequestTab& tab) {
    if (!tab.untouched_request) {
        return false;
    }
    auto read = read_tab_request(tab);
    return read && request_part(std::move(*read)) == *tab.untouched_request;
}

}  // namespace quorvel

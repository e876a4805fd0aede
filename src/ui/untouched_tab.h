#pragma once

// Whether a tab still holds what it was opened, loaded or last sent with, so that loading a
// stored request may replace it without losing anything the user typed.

#include "common/error.h"
#include "records/records.h"
#include "ui/request_tab.h"

namespace quorvel {

// The request part of an entry: the time stamp and the outcome cleared.
[[nodiscard]] HistoryEntry request_part(HistoryEntry entry);

// Takes the tab's request as it reads now as its untouched state. A failure to read the tab
// leaves it counted as touched.
[[nodiscard]] Status mark_tab_untouched(RequestTab& tab);
// Takes `request` (as read from the tab for a send) as the tab's untouched state.
void mark_tab_untouched_as(RequestTab& tab, const HistoryEntry& request);

// True when the tab reads as its untouched state; false when it differs, when none was taken,
// or when the tab cannot be read.
[[nodiscard]] bool tab_is_untouched(const RequestTab& tab);

}  // namespace quorvel

#pragma once

// Putting a stored request (a history entry, or a favorite's request) into a tab's controls,
// loading one into the main window, and copying an open tab into a new one.

#include <cstdint>

#include "common/error.h"
#include "records/records.h"
#include "ui/request_tab.h"

namespace quorvel {

// Sets the tab's request controls from the entry: method (a method outside the table, or in
// another letter case, as typed text with no item selected), URL, the three row lists (one
// empty row for an empty list), body type ("None" for an unknown name) and body, every auth
// field whatever the kind, then the header. The response card is not touched. The first
// failure stops; what was set before stays set.
[[nodiscard]] Status fill_tab(const RequestTab& tab, const HistoryEntry& entry);

// Shows the entry in the selected tab (its response card kept) when that tab is untouched
// (untouched_tab.h); otherwise, or when none is selected, in a new tab beside it (or at the
// end), so that nothing typed is replaced. The tab it went into is untouched afterwards; the
// main window comes to the front.
[[nodiscard]] Status load_request_into_tab(const HistoryEntry& entry);

// Copies the tab's request (as read for sending) into a new tab right after it, selected,
// untouched and without a response. Nothing when the tab is gone; a failure after the copy
// opened leaves it.
[[nodiscard]] Status duplicate_tab(std::uint64_t tab_id);

}  // namespace quorvel

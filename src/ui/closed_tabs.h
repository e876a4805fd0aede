#pragma once

// The tabs closed last, so that Ctrl+Shift+T can bring them back where they stood.

#include <cstddef>

#include "common/error.h"
#include "ui/request_tab.h"

namespace quorvel {

// How many closed tabs are kept; the oldest is forgotten first.
inline constexpr std::size_t closed_tabs_kept = 20;

// On the UI thread, before the tab leaves the tab view: keeps its request, pages and position.
// A tab that cannot be read is not kept (the failure is the tab's error line).
void remember_closed_tab(const RequestTab& tab);

// Opens the tab closed last at the position it had (at the end when fewer tabs stand), selected
// and filled as it was, and forgets it. Nothing when no closed tab is kept.
[[nodiscard]] Status reopen_closed_tab();

// Whether a closed tab is kept (Reopen closed request is enabled).
[[nodiscard]] bool has_closed_tabs();

// Forgets every closed tab (a new main window starts without any).
void forget_closed_tabs();

}  // namespace quorvel

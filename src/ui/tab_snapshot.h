#pragma once

// An open tab as the session file and the list of closed tabs keep it, and putting one back.

#include "common/error.h"
#include "storage/session_json.h"
#include "ui/request_tab.h"

namespace quorvel {

// The tab's request as read for sending (without time stamp), the names of its shown request
// page and response view, and whether it is untouched.
[[nodiscard]] Result<SessionTab> snapshot_tab(const RequestTab& tab);

// Fills the tab from the kept one (fill_tab), shows the pages it showed (names it does not
// have leave the page as it is), and makes the request its untouched state when it was
// untouched. The first failure stops.
[[nodiscard]] Status restore_tab(RequestTab& tab, const SessionTab& kept);

}  // namespace quorvel

#pragma once

// Putting an outcome's texts into the tab's response area.

#include <string>
#include <string_view>

#include "common/error.h"
#include "screen_parts/response_format.h"
#include "ui/request_tab.h"
#include "ui/response_display.h"

namespace quorvel {

// The markup of a coloured badge; the text is escaped.
[[nodiscard]] std::string status_badge(std::string_view text, const StatusBrushes& brushes);

// The markup of a warning mark beside the badge; the text is escaped.
[[nodiscard]] std::string warning_mark(std::string_view text);

// The markup of one secondary text beside the badge (time, size); the text is escaped.
[[nodiscard]] std::string secondary_text(std::string_view text);

// Leaves the busy look and shows the outcome: the badge (with time and size for a response;
// "Error", or the neutral "Cancelled" for the error cancelled_error, without either), the body
// and the head listing, in the view the tab's choice says. The first failing platform
// call ends it; what was done stays done.
[[nodiscard]] Status apply_send_outcome(const RequestTab& tab, const ShownOutcome& outcome);

}  // namespace quorvel

#pragma once

// The response card's Timing view: one row per hop of the send, in order, with its status,
// method, URL, a waterfall bar of its phases and their figures, what the redirect to it
// dropped, and the send's network and presentation totals.

#include <string>

#include "common/error.h"
#include "records/send_timing.h"
#include "ui/request_tab.h"

namespace quorvel {

// The width in pixels of the widest bar: the whole send's network time.
inline constexpr int timing_bar_width = 240;

// The markup of the whole view, loaded at once. Each bar is named for screen readers by its
// figures; texts are escaped.
[[nodiscard]] std::string timing_view_markup(const SendTiming& timing, bool tls_unverified);

// Replaces the view's contents with the timing of the shown response; empty after an error.
[[nodiscard]] Status show_timing(const RequestTab& tab, const SendTiming* timing,
                                 bool tls_unverified);

}  // namespace quorvel

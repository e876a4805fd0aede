#pragma once

// Inside the platform library: bringing every pending layout up to date before a paint.

namespace quorvel::platform::detail {

// Delivers the posted layout requests, and those they post in turn, until none is left (or a
// bound on the rounds is reached, should layouts keep asking for each other).
//
// A panel that changes size asks its parent to lay out again through a posted event, so a
// change deep in nested panels climbs one level per event-loop turn. A paint between two of
// those turns shows a half-done layout, and every level that moves repaints the window again:
// a new request tab would be drawn four or five times before it stood still.
void settle_pending_layouts();

}  // namespace quorvel::platform::detail

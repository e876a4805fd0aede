#pragma once

// The response card beyond the texts of an outcome: JSON colours in the body view, the raw or
// pretty form of a JSON body ("Pretty" / "Raw"), the find bar (Ctrl+F, Enter and Shift+Enter,
// Escape) over the body or the head listing, and saving the whole body to a file (Ctrl+S).
// Every handler captures the tab id only.

#include "common/error.h"
#include "platform/platform.h"
#include "ui/request_tab.h"
#include "ui/response_display.h"

namespace quorvel {

// Finds the card's controls in the page and wires them, with Ctrl+F, Ctrl+S and Escape for
// the whole card. A name missing from the page is an error.
[[nodiscard]] Status wire_response_viewer(const RequestTab& tab, const platform::Grid& page);

// Shows the outcome's body in `ResponseBody`: the error text, or the body in the form chosen,
// coloured when it is JSON; and keeps what the card needs of it for the other form and for
// saving.
[[nodiscard]] Status show_response_body(const RequestTab& tab, const ShownOutcome& outcome);

// After the body or head view was shown or hidden: the form switch shows for a JSON body in
// the body view, and an open find bar marks its matches in the view now shown.
[[nodiscard]] Status refresh_response_viewer(const RequestTab& tab);

}  // namespace quorvel

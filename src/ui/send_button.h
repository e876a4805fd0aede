#pragma once

// The Send button's two looks. It is one button in one place, so keyboard focus stays on it
// when a send starts or ends; its name, tooltip and glyph say what a press does.

#include "common/error.h"
#include "ui/request_tab.h"

namespace quorvel {

// While the tab is idle: named "Send", the paper plane, "Send request (Enter)"; Escape outside
// the response card is left to the controls.
[[nodiscard]] Status show_send_look(const RequestTab& tab);

// While the tab sends: named "Cancel request", a cross, "Cancel request (Escape)"; Escape
// anywhere in the tab cancels.
[[nodiscard]] Status show_cancel_look(const RequestTab& tab);

}  // namespace quorvel

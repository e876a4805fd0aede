#pragma once

// The commands whose screens come next: the favorites prompt, the About dialog, the history
// window, duplicating a tab, closing several tabs and the maker's page. Each has its final
// signature, does nothing yet and succeeds, so every menu item and button is wired already.

#include <cstdint>

#include "common/error.h"
#include "platform/platform.h"

namespace quorvel {

// Which tabs close_tabs closes, beside the given one; the values are the menu command numbers.
enum class CloseScope : std::uint8_t { Others = 0, Left = 1, Right = 2 };

// Not yet built: closes nothing.
[[nodiscard]] Status close_tabs(std::uint64_t tab_id, CloseScope scope);
// Not yet built: copies nothing.
[[nodiscard]] Status duplicate_tab(std::uint64_t tab_id);
// Not yet built: opens nothing.
[[nodiscard]] Status open_maker_page();
// Not yet built: shows nothing.
[[nodiscard]] Status show_about_dialog(const platform::UIElement& anchor);
// Not yet built: asks nothing.
void prompt_favorite_name(std::uint64_t tab_id);
// Not yet built: opens nothing.
[[nodiscard]] Status open_history_window();
// Nothing to close while there is no history window.
void close_history_window();

}  // namespace quorvel

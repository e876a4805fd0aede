#pragma once

// Saving a tab's request as a named favorite, through the name prompt.

#include <cstdint>

namespace quorvel {

// Asks for a favorite name for the tab, proposing its method and URL with the whole name
// selected. "Save" reads the tab again at that moment and stores it under the trimmed name (the
// proposed one when left empty), replacing a favorite of the same name; a storage failure stays
// in the open dialog. A tab closed meanwhile saves nothing. Failing to show the prompt is
// written as "tab {id}: {message}"; nothing when the tab is gone.
void prompt_favorite_name(std::uint64_t tab_id);

}  // namespace quorvel

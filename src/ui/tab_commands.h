#pragma once

// Commands on several tabs and on the program: closing the tabs beside one, and opening the
// maker's web page (Help and the About dialog's link).

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/error.h"

namespace quorvel {

// The maker's web page, opened by Help and shown and opened by the About dialog.
inline constexpr std::string_view maker_page_address = "https://lunewick.com/quorvel";

// Which tabs close_tabs closes, beside the given one; the values are the menu command numbers.
enum class CloseScope : std::uint8_t { Others = 0, Left = 1, Right = 2 };

// Closes the other tabs, those left or those right of the tab, in visual order, then selects
// it. Nothing when the tab is gone. The first failure stops: the tabs closed so far stay closed,
// the rest open, the selection unchanged.
[[nodiscard]] Status close_tabs(std::uint64_t tab_id, CloseScope scope);

// Reports a failure to open the maker's page that is known only after the call has returned.
using LateFailure = std::function<void(const Error& failure)>;

// Opens the maker's page in the default browser through the desktop's opener, without waiting
// for it. Failures read "Could not open {address} (error {n})." with the generic failure code:
// n is -1, returned at once, when no opener could be started; or the opener's failing exit
// status, given to `late_failure` on the UI thread when the opener ends.
[[nodiscard]] Status open_maker_page(LateFailure late_failure);

}  // namespace quorvel

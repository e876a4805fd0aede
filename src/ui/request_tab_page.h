#pragma once

// Building a request tab, wiring every control of its page, and the page operations.

#include <cstdint>
#include <optional>
#include <string>

#include "common/error.h"
#include "platform/platform.h"
#include "ui/request_tab.h"

namespace quorvel {

// Builds, wires, registers and selects a new tab after `anchor` (or at the end) with keyboard
// focus in its URL box. A tab whose construction fails is not shown but uses up its id.
[[nodiscard]] Result<SharedTab> open_request_tab(
    const std::optional<platform::TabViewItem>& anchor);

// As open_request_tab, the tab shown at visual position `index` (at the end past the last);
// when `select` is false it is neither selected nor focused.
[[nodiscard]] Result<SharedTab> open_request_tab_at(std::uint32_t index, bool select);

// Closes the tab; when it was the last one a fresh tab takes its place. Nothing when it is gone.
[[nodiscard]] Status close_request_tab(std::uint64_t tab_id);

// The one closing rule behind every close command: unregisters the item, opens a fresh tab when
// none is left, then refreshes the close commands. The first failure is returned (no refresh).
[[nodiscard]] Status close_tab_item(const platform::TabViewItem& item);

// The method as the tab's header shows it: the chosen standard method, or the typed text
// trimmed with its case unchanged.
[[nodiscard]] Result<std::string> tab_method_label(const RequestTab& tab);

// The header's method label (the chosen method, or the typed one trimmed) and title (the URL
// trimmed, without "https://" or "http://", or "New request").
[[nodiscard]] Status update_tab_header(const RequestTab& tab);

// Shows the request page named by the selector item ("Params", "Headers", ...).
[[nodiscard]] Status show_request_page(std::uint64_t tab_id, const platform::SelectorBarItem& item);

// Records the chosen response view ("Body", "Headers", "Request" or "Cookies") and applies the view
// rule.
[[nodiscard]] Status show_response_view(std::uint64_t tab_id,
                                        const platform::SelectorBarItem& item);

// The view rule: once the placeholder is collapsed, the body or the head listing is visible as
// the tab's choice says; before that, neither.
[[nodiscard]] Status apply_response_view(const RequestTab& tab);

// The body box takes input only for a body type other than "None".
[[nodiscard]] Status apply_body_type(const RequestTab& tab);

// Shows the panel of the chosen authorization type (the no-auth note for none or unknown).
[[nodiscard]] Status apply_auth_type(const RequestTab& tab);

}  // namespace quorvel

#pragma once

// curl command lines in the main window: a pasted command fills the tab (and Ctrl+Z in the URL
// box takes the tab back), File > "Import curl command…" does the same from a dialog, and
// "Copy as curl command" puts the tab's request on the clipboard.

#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "curl_command/curl_export.h"
#include "platform/platform.h"
#include "ui/request_tab.h"

namespace quorvel {

// The rule that puts variables into a request before it is copied: the active environment's,
// as Send resolves them. Without secrets, a request that reaches a secret variable's value is
// refused (the value would be written into the command), naming the item that writes it.
[[nodiscard]] RequestResolver copy_resolver(SecretsInCommand secrets);

// Finds the page's ImportNote line and wires the URL box: a paste of text that begins with
// "curl" fills the tab instead, and Ctrl+Z right after it restores the tab.
[[nodiscard]] Status wire_curl_paste(RequestTab& tab, const platform::Grid& page);

// Wires the tab menu's two copy items at `first_index` and after it.
[[nodiscard]] Status wire_curl_menu_items(std::uint64_t tab_id, const platform::MenuFlyout& menu,
                                          std::uint32_t first_index);

// On the UI thread: fills the tab from the commands in `text`, the first into the tab and each
// further one into a new tab beside it, keeping the tab as it was for Ctrl+Z; shows what was
// not imported under the URL box. Text that is not a valid command line fills nothing and the
// line says where it broke. A failure of the controls is written as "tab {id}: {message}".
void fill_tab_from_curl(std::uint64_t tab_id, std::string_view text);

// On the UI thread: the tab's request, variables put in by copy_resolver, as one curl command
// on the clipboard. A request that cannot be written (no URL, a bad method) leaves the
// clipboard alone and says why on the tab's note line. Nothing when the tab is gone.
[[nodiscard]] Status copy_tab_as_curl(std::uint64_t tab_id, SecretsInCommand secrets);

// On the UI thread: the "Import curl command" dialog over the main window; "Import" fills the
// current tab as a paste does, or keeps the dialog open with the reason.
[[nodiscard]] Status show_curl_import_dialog();

}  // namespace quorvel

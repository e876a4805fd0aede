#pragma once

// A request tab's Settings page: reading it into the request's settings, showing stored
// settings in it, and the mark on its header while any setting differs from its default.

#include <expected>
#include <string>

#include "common/error.h"
#include "platform/platform.h"
#include "records/request_settings.h"
#include "ui/request_tab.h"

namespace quorvel {

// Finds the Settings page's controls in the tab's page.
[[nodiscard]] Status find_settings_controls(RequestTab& tab, const platform::Grid& page);

// Keeps the header mark and the proxy boxes up to date as the settings change.
[[nodiscard]] Status wire_settings_page(const RequestTab& tab);

// The settings as the page shows them, or the line that refuses the send: a timeout that is
// not a whole number of seconds, or the message of a control that cannot be read.
[[nodiscard]] std::expected<RequestSettings, std::string> read_tab_settings(const RequestTab& tab);

// Shows the settings in the page (as loading a stored request does) and refreshes the mark.
[[nodiscard]] Status show_tab_settings(const RequestTab& tab, const RequestSettings& settings);

// Shows the mark on the Settings page header when the page's settings are not the defaults
// (its accessible name then says so too); the proxy URL and bypass boxes take input only for
// an explicit proxy.
[[nodiscard]] Status refresh_settings_mark(const RequestTab& tab);

}  // namespace quorvel

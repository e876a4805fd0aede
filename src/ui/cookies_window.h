#pragma once

// The Cookies window: every kept cookie (host, path, name, value hidden until "Show values",
// expiry), and deleting one, a host's or, after asking, all of them.

#include <optional>
#include <string>

#include "common/error.h"
#include "platform/platform.h"
#include "records/kept_cookie.h"

namespace quorvel {

// Opens the window with the jar's cookies as they are now, or brings an open one to the front
// and lists them again. Fails when it cannot be built or shown; nothing is kept open then.
[[nodiscard]] Status open_cookies_window();

// Closes the window if it is open.
void close_cookies_window();

// The open window, for tests that drive it.
[[nodiscard]] std::optional<platform::Window> cookies_window_if_open();

// The expiry as the window shows it: "Session" for a cookie that ends with the session, else
// the local date and time, "2026-12-30 18:04".
[[nodiscard]] std::string cookie_expiry_text(std::int64_t expires);

}  // namespace quorvel

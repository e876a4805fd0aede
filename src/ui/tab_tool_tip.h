#pragma once

// What a tab header shows of its URL and says in its tool tip, without the password a URL may
// carry in its user information.

#include <string>
#include <string_view>

namespace quorvel {

// Stands for a password taken out of a URL.
inline constexpr std::string_view masked_password = "***";

// The URL with the password of its user information ("user:password@" before the host, after
// the scheme if there is one) replaced by masked_password; any other URL as it is.
[[nodiscard]] std::string without_password(std::string_view url);

// A tab's tool tip: the method, a space and the whole URL trimmed, its password masked.
[[nodiscard]] std::string tab_tool_tip(std::string_view method, std::string_view url);

}  // namespace quorvel

#pragma once

// The two word rules behind split_shell_commands; same contract, one form each.

#include <string_view>
#include <vector>

#include "common/error.h"
#include "curl_command/shell_words.h"

namespace quorvel::shell_detail {

// POSIX sh and bash rules (posix_words.cpp).
[[nodiscard]] Result<std::vector<ShellCommand>> split_posix_commands(std::string_view text);

// The Windows command prompt's "^" rules, then the C runtime's argument rules
// (windows_words.cpp).
[[nodiscard]] Result<std::vector<ShellCommand>> split_windows_commands(std::string_view text);

}  // namespace quorvel::shell_detail

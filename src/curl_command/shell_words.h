#pragma once

// Splitting pasted command text into commands and their words, the way a shell would before
// running them: POSIX sh and bash quoting, or the Windows command prompt's, chosen by the
// text's shape. Nothing is expanded: "$HOME" stays "$HOME".

#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace quorvel {

// One simple command: its words after quote removal.
using ShellCommand = std::vector<std::string>;

// The commands of `text`, in order, empty ones left out. POSIX form: single and double quotes,
// backslash escapes and backslash-newline continuations, $'...' strings, comments; commands
// end at an unquoted newline, ";", "&", "&&", "|" or "||"; redirections and their targets are
// dropped. Windows form (when windows_command_form says so): "^" escapes and continuations,
// and double quotes with \" inside. Fails on an unclosed quote or a trailing escape, with the
// line and column (from 1, in characters) where the quote or escape began.
[[nodiscard]] Result<std::vector<ShellCommand>> split_shell_commands(std::string_view text);

// True when the text reads as written for the Windows command prompt: a line continued with a
// trailing "^", or "^\"" quoting, and no line continued with a trailing backslash.
[[nodiscard]] bool windows_command_form(std::string_view text);

}  // namespace quorvel

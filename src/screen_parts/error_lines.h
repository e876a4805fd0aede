#pragma once

// Failures that have no place in a window: one line each on the standard error stream, lost
// when the program runs without one.

#include <cstdint>
#include <string_view>

#include "common/error.h"

namespace quorvel {

// "{prefix}{display_text(error)}\n", as in "failed to open tab: ... (0x80004005)".
void write_error_line(std::string_view prefix, const Error& error);

// "tab {id}: {message}\n" for a page operation or per-tab command that failed.
void write_tab_error(std::uint64_t tab_id, const Error& error);

}  // namespace quorvel

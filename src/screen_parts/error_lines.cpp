#include "screen_parts/error_lines.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace quorvel {

void write_error_line(std::string_view prefix, const Error& error) {
    const std::string line = fmt::format("{}{}\n", prefix, display_text(error));
    std::fputs(line.c_str(), stderr);
}

void write_tab_error(std::uint64_t tab_id, const Error& error) {
    const std::string line = fmt::format("tab {}: {}\n", tab_id, error.message);
    std::fputs(line.c_str(), stderr);
}

}  // namespace quorvel

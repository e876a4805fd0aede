#pragma once

// The day headers of the history list: the rows, in the search's order, fall into runs of one
// local calendar day, each opened by "Today", "Yesterday" or the date in the local format.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvel {

// The day of the local calendar the timestamp (Unix seconds) falls on; nothing outside the
// years the C library converts.
[[nodiscard]] std::optional<std::chrono::year_month_day> local_day_of(std::int64_t timestamp);

// "Today", "Yesterday", or the day as the C library writes a date for the user's locale ("%x"),
// "%Y-%m-%d" in the C locale.
[[nodiscard]] std::string day_header_text(const std::chrono::year_month_day& day,
                                          const std::chrono::year_month_day& today);

// For rows showing entries with these timestamps, in this order, at the time `now`: the header
// that opens each row, empty for a row of the same day as the row above it. A timestamp without
// a day joins the run above it (the first row then has no header).
[[nodiscard]] std::vector<std::string> day_headers(std::span<const std::int64_t> timestamps,
                                                   std::int64_t now);

}  // namespace quorvel

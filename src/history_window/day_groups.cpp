/*
 * Turns timestamps into local calendar days and writes a header where the day changes from one
 * dated row to the next. Each row's day is compared with the last dated row above it, and a new
 * day is worded relative to today. Days are compared as calendar dates, not as spans of 24 hours.
 */
#include "history_window/day_groups.h"

#include <clocale>
#include <ctime>
#include <limits>
#include <string_view>

namespace quorvel {

namespace {

// The user's date format; without a locale of its own (the C and POSIX ones, whose "%x" has a
// two-digit year) the rows' own form of the date.
const char* date_format() {
    // A null locale argument only asks for the current setting and changes nothing.
    const char* const locale = std::setlocale(LC_TIME, nullptr);
    const std::string_view name = locale != nullptr ? locale : "C";
    const bool plain = name == "C" || name == "POSIX" || name.starts_with("C.");
    return plain ? "%Y-%m-%d" : "%x";
}

}  // namespace

std::optional<std::chrono::year_month_day> local_day_of(std::int64_t timestamp) {
    // Where time_t is narrower than 64 bits, the cast below could turn a far timestamp into
    // another date, so it is refused first.
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t)) {
        if (timestamp < std::numeric_limits<std::time_t>::min() ||
            timestamp > std::numeric_limits<std::time_t>::max()) {
            return std::nullopt;
        }
    }
    const auto seconds = static_cast<std::time_t>(timestamp);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr ||
        local.tm_year > std::numeric_limits<int>::max() - 1900 ||
        local.tm_year < std::numeric_limits<int>::min() + 1900) {
        return std::nullopt;
    }
    const std::chrono::year_month_day day{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return day.ok() ? std::optional(day) : std::nullopt;
}

std::string day_header_text(const std::chrono::year_month_day& day,
                            const std::chrono::year_month_day& today) {
    if (day == today) {
        return "Today";
    }
    // Subtracting in sys_days crosses month and year ends: the day before 2024-03-01 is
    // 2024-02-29.
    if (std::chrono::sys_days(day) == std::chrono::sys_days(today) - std::chrono::days{1}) {
        return "Yesterday";
    }
    std::tm date{};
    date.tm_year = static_cast<int>(day.year()) - 1900;
    date.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    date.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    // Filled in because a locale's date format may name the weekday.
    date.tm_wday = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(day)).c_encoding());
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, date_format(), &date);
    // strftime returns 0 when the result does not fit, which gives an empty text here.
    return std::string(text, length);
}

std::vector<std::string> day_headers(std::span<const std::int64_t> timestamps, std::int64_t now) {
    std::vector<std::string> headers(timestamps.size());
    const std::optional<std::chrono::year_month_day> today = local_day_of(now);
    std::optional<std::chrono::year_month_day> above;
    for (std::size_t row = 0; row < timestamps.size(); ++row) {
        const std::optional<std::chrono::year_month_day> day = local_day_of(timestamps[row]);
        // Rows on Tuesday, without a day, Tuesday and Monday get headers at rows 0 and 3 only,
        // since the dayless row leaves `above` alone.
        if (!day || day == above) {
            continue;
        }
        above = day;
        // Without a today every day is written as a date.
        headers[row] = day_header_text(*day, today.value_or(std::chrono::year_month_day{}));
    }
    return headers;
}

}  // namespace quorvel

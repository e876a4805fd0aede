/*
 * Checks how a list of row times and a clock reading become day headers: one text per row, empty
 * where the row belongs to the run above it. Times are offsets from a real local midnight, so the
 * cases do not depend on the zone the tests run in. The expected dates come from day_header_text,
 * and one literal at the end pins their format.
 */
#include "history_window/day_groups.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// The local midnight that starts 2024-03-05, whatever the time zone.
std::int64_t local_midnight() {
    // std::tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
    std::tm day{};
    day.tm_year = 124;
    day.tm_mon = 2;
    day.tm_mday = 5;
    // A negative value makes mktime work out whether daylight time applies; 0 would claim standard
    // time and could shift the result by an hour.
    day.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&day));
}

constexpr std::int64_t hour = 3600;
constexpr std::int64_t day = 24 * hour;

// The headers of rows in the search's order around a midnight, with the clock on either side.
TEST(DayHeaders, OpenEachRunOfOneDayInTheRowsOrder) {
    const std::int64_t midnight = local_midnight();
    using std::chrono::year_month_day;
    const std::string march_3 = day_header_text(
        year_month_day{std::chrono::year{2024}, std::chrono::March, std::chrono::day{3}},
        year_month_day{});
    const std::string march_4 = day_header_text(
        year_month_day{std::chrono::year{2024}, std::chrono::March, std::chrono::day{4}},
        year_month_day{});
    struct Case {
        std::string name;
        std::vector<std::int64_t> times;
        std::int64_t now;
        std::vector<std::string> headers;
    };
    // In the third case, midnight - day - 1 is 23:59:59 on March 3 and the next time is 22:00 that
    // evening, so only the first gets the date.
    const Case cases[] = {
        {"a second either side of midnight",
         {midnight + 1, midnight, midnight - 1},
         midnight + 10,
         {"Today", "", "Yesterday"}},
        {"the clock past the next midnight",
         {midnight + 1, midnight - 1},
         midnight + day + 1,
         {"Yesterday", march_4}},
        {"older days by their date, one header per run",
         {midnight + 5 * hour, midnight - hour, midnight - 2 * hour, midnight - day - 1,
          midnight - day - 2 * hour},
         midnight + 6 * hour,
         {"Today", "Yesterday", "", march_3, ""}},
        {"a day that comes back after another opens again",
         {midnight + 1, midnight - 1, midnight + 2},
         midnight + hour,
         {"Today", "Yesterday", "Today"}},
        {"a time without a day joins the run above",
         {midnight + 1, std::numeric_limits<std::int64_t>::max(), midnight + 2},
         midnight + hour,
         {"Today", "", ""}},
        {"no rows", {}, midnight, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(day_headers(c.times, c.now), c.headers);
    }
    // Without a locale of its own, the date reads as the rows' times do.
    EXPECT_EQ(march_3, "2024-03-03");
}

}  // namespace
}  // namespace quorvel

/*
 * Checks the texts and brush names shown in the rows of the history and favorites pages. The
 * detail line, the status badge and the local time are tested alone first, then together as whole
 * row contents built from an entry. The last tests cover length limits, which count bytes but must
 * not split a UTF-8 character. Tests that depend on the time zone share a fixture that restores
 * TZ, because the variable belongs to the whole process.
 */
#include "history_window/history_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// The detail line shows only how many pairs there are, so identical ones will do.
std::vector<KeyValue> rows(std::size_t count) {
    return std::vector<KeyValue>(count, KeyValue{"k", "v", false});
}

// The defaults describe an entry with nothing to show; elapsed_ms and error are optional because 0
// ms and an empty error still count as parts.
struct DetailCase {
    std::string_view name;
    std::size_t params = 0, headers = 0, cookies = 0;
    std::string_view body_type = "None";
    std::string_view body;
    std::optional<std::uint64_t> elapsed_ms;
    std::optional<std::string_view> error;
    std::string_view line;
};

// Parts that apply are joined by a middle dot, and the "No params" text appears only when there
// are none. Times below 1000 ms stay in milliseconds; from there they turn into seconds with two
// decimals, so 1234 reads 1.23 s. An error gives its first line, and a carriage return is dropped
// only directly before the line feed: "a\rb" stays whole.
TEST(DetailLine, JoinsThePartsThatApply) {
    // This is 18446744073709551.615 seconds. Doubles of that size are 4 apart, so the nearest one
    // prints as 18446744073709552.00.
    constexpr std::uint64_t most_ms = std::numeric_limits<std::uint64_t>::max();
    // clang-format off
    const DetailCase cases[] = {
        {"nothing", 0, 0, 0, "None", "", {}, {}, "No params, headers or body"},
        {"all parts", 1, 2, 0, "JSON", "{}", 340, {},
         "1 param \u00B7 2 headers \u00B7 JSON body \u00B7 340 ms"},
        {"plurals", 3, 1, 2, "None", "", {}, {}, "3 params \u00B7 1 header \u00B7 2 cookies"},
        {"one cookie", 0, 0, 1, "None", "", {}, {}, "1 cookie"},
        {"body of type None", 0, 0, 0, "None", "text", {}, {}, "No params, headers or body"},
        {"empty body", 0, 0, 0, "JSON", "", {}, {}, "No params, headers or body"},
        {"body type as stored", 0, 0, 0, "none", "x", {}, {}, "none body"},
        {"form body", 0, 0, 0, "Form URL-encoded", "a=1", {}, {}, "Form URL-encoded body"},
        {"zero ms", 0, 0, 0, "None", "", 0, {}, "0 ms"},
        {"just below a second", 0, 0, 0, "None", "", 999, {}, "999 ms"},
        {"one second", 0, 0, 0, "None", "", 1000, {}, "1.00 s"},
        {"seconds", 0, 0, 0, "None", "", 1234, {}, "1.23 s"},
        {"a minute", 0, 0, 0, "None", "", 65000, {}, "65.00 s"},
        {"past any real time", 0, 0, 0, "None", "", most_ms, {}, "18446744073709552.00 s"},
        {"error's first line", 0, 1, 0, "None", "", {}, "connection refused\r\nmore",
         "1 header \u00B7 connection refused"},
        {"error without line feed", 0, 0, 0, "None", "", {}, "a\rb", "a\rb"},
        {"error ending in a line feed", 0, 0, 0, "None", "", {}, "failed\n", "failed"},
        {"error's first line empty", 0, 0, 0, "None", "", {}, "\r\nsecond", ""},
        {"empty error keeps its place", 1, 0, 0, "None", "", {}, "", "1 param \u00B7 "},
    };
    // clang-format on
    for (const DetailCase& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryEntry entry;
        entry.params = rows(c.params);
        entry.headers = rows(c.headers);
        entry.cookies = rows(c.cookies);
        entry.body_type = c.body_type;
        entry.body = c.body;
        entry.elapsed_ms = c.elapsed_ms;
        // The error stays unset unless the case names one: an empty error must give "1 param" and
        // a trailing separator, not the same line as no error.
        if (c.error) {
            entry.error = std::string(*c.error);
        }
        EXPECT_EQ(detail_line(entry), c.line);
    }
}

// A status decides the badge even when an error is present, as 404 with "odd" shows. Without a
// status, an error reads "Error" even if its text is empty, and neither gives a dash. The 2xx, 3xx
// and 4xx classes have brushes of their own; values below 200 or from 500 up are critical.
TEST(EntryStatusBadge, FollowsTheStatusClass) {
    constexpr std::string_view success = "SystemFillColorSuccess";
    constexpr std::string_view attention = "SystemFillColorAttention";
    constexpr std::string_view caution = "SystemFillColorCaution";
    constexpr std::string_view critical = "SystemFillColorCritical";
    const struct {
        std::optional<std::uint16_t> status;
        std::optional<std::string> error;
        std::string_view text;
        std::string_view brush;
    } cases[] = {
        {0, {}, "0", critical},       {199, {}, "199", critical},
        {200, {}, "200", success},    {299, {}, "299", success},
        {300, {}, "300", attention},  {399, {}, "399", attention},
        {400, {}, "400", caution},    {499, {}, "499", caution},
        {500, {}, "500", critical},   {65535, {}, "65535", critical},
        {404, "odd", "404", caution}, {{}, "timeout", "Error", critical},
        {{}, "", "Error", critical},  {{}, {}, "\u2014", critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HistoryEntry entry;
        entry.status = c.status;
        entry.error = c.error;
        const StatusBadge badge = entry_status_badge(entry);
        EXPECT_EQ(badge.text, c.text);
        // The table holds the shared stem of both resource names: 200 gives
        // SystemFillColorSuccessBackgroundBrush behind the text and SystemFillColorSuccessBrush
        // for it.
        EXPECT_EQ(badge.background, std::string(c.brush) + "BackgroundBrush");
        EXPECT_EQ(badge.foreground, std::string(c.brush) + "Brush");
    }
}

// Sets TZ for one test and puts the previous zone back.
class LocalTimeText : public ::testing::Test {
  protected:
    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned.
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            saved_ = zone;
        }
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // tzset makes the C library take up the new TZ at once; not every local time conversion is
    // bound to reread the variable.
    static void use_zone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

  private:
    // Empty when TZ was not set at all, so that TearDown removes the variable instead of leaving
    // it set to an empty string, which is a different state.
    std::optional<std::string> saved_;
};

// The limits apply to the local date, not to the timestamp. EET-2 is two hours ahead of UTC (POSIX
// zones count west as positive), so its last writable second comes 7200 earlier; XST+5 is behind
// and shows 0 as 19:00 the day before. Outside the range the text is empty.
TEST_F(LocalTimeText, WritesLocalTimeWithinTheRange) {
    constexpr std::int64_t last_second = 67767976233532799;  // 2147483647-12-31 23:59:59 UTC
    // The first second opens the year -2147481748, which is the lowest 32-bit int plus 1900: the
    // smallest year that tm_year can hold.
    constexpr std::int64_t first_second = -67768040609740800;
    constexpr std::int64_t hours_2 = 7200;
    const struct {
        const char* zone;
        std::int64_t timestamp;
        std::string_view text;
    } cases[] = {
        {"UTC0", 0, "1970-01-01 00:00:00"},
        {"UTC0", -1, "1969-12-31 23:59:59"},
        {"UTC0", 1709647629, "2024-03-05 14:07:09"},
        {"UTC0", last_second, "2147483647-12-31 23:59:59"},
        {"UTC0", last_second + 1, ""},
        {"UTC0", first_second, "-2147481748-01-01 00:00:00"},
        {"UTC0", first_second - 1, ""},
        {"UTC0", std::numeric_limits<std::int64_t>::max(), ""},
        {"UTC0", std::numeric_limits<std::int64_t>::min(), ""},
        {"EET-2", 0, "1970-01-01 02:00:00"},
        {"EET-2", 1709647629, "2024-03-05 16:07:09"},
        {"EET-2", last_second - hours_2, "2147483647-12-31 23:59:59"},
        {"EET-2", last_second - hours_2 + 1, ""},
        {"XST+5", 0, "1969-12-31 19:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.timestamp));
        use_zone(c.zone);
        EXPECT_EQ(local_time_text(c.timestamp), c.text);
    }
}

TEST_F(LocalTimeText, FillsTheRowsOfBothPages) {
    // The expected times below are UTC, so the zone must be set before any row is built.
    use_zone("UTC0");
    HistoryEntry failed;
    failed.timestamp = 1709647629;
    failed.method = "GET";
    failed.url = "https://a.test/";
    // The two lines tell the fields apart: the tooltip keeps the whole error, while the detail
    // stops at the first line.
    failed.error = "connection refused\r\nmore";
    EXPECT_EQ(history_row_content(failed),
              (HistoryRowContent{"connection refused\r\nmore",
                                 "GET",
                                 "https://a.test/",
                                 "connection refused",
                                 {"Error", "SystemFillColorCriticalBackgroundBrush",
                                  "SystemFillColorCriticalBrush"},
                                 "2024-03-05 14:07:09"}));

    // Timestamp and URL are left unset, which gives the start of 1970 and the "(no URL)" text;
    // without an error the tooltip is empty.
    HistoryEntry answered;
    answered.method = "POST";
    answered.headers = rows(1);
    answered.status = 201;
    answered.elapsed_ms = 87;
    EXPECT_EQ(history_row_content(answered),
              (HistoryRowContent{
                  "",
                  "POST",
                  "(no URL)",
                  "1 header \u00B7 87 ms",
                  {"201", "SystemFillColorSuccessBackgroundBrush", "SystemFillColorSuccessBrush"},
                  "1970-01-01 00:00:00"}));

    // The placeholder appears only in the secondary line: a favorite's tooltip is the URL itself
    // and stays empty here.
    EXPECT_EQ(favorite_row_content({"Nothing", HistoryEntry{}}),
              (FavoriteRowContent{"", "", "Nothing", "(no URL) \u00B7 No params, headers or body",
                                  "1970-01-01 00:00:00"}));
    Favorite saved{"Orders", failed};
    EXPECT_EQ(
        favorite_row_content(saved),
        (FavoriteRowContent{"https://a.test/", "GET", "Orders",
                            "https://a.test/ \u00B7 connection refused", "2024-03-05 14:07:09"}));
}

// A crafted log may hold texts of megabytes; a row holds a bounded part of each, cut where a
// character begins, so no row costs the length of what it cannot show.
TEST(RowContent, CutsLongTextsWhereACharacterBegins) {
    const std::string euro = "\u20AC";  // three bytes
    HistoryEntry entry;
    entry.method = std::string(5000, 'M');
    // The address before the letters is 15 bytes long, so the euro sign begins at the last byte
    // within the limit and cannot fit.
    entry.url = "https://a.test/" + std::string(longest_row_text - 16, 'a') + euro + "tail";
    // The same error feeds two fields with different limits: the tooltip's cut falls inside the
    // euro sign, the detail's among the letters before it.
    entry.error = std::string(longest_row_tooltip - 1, 'e') + euro + std::string(5000, 'e');

    const HistoryRowContent row = history_row_content(entry);
    // In these fields the ellipsis is added after the limit, so a cut text may be three bytes
    // longer than longest_row_text. The secondary line of a favorite counts it inside the limit.
    EXPECT_EQ(row.method, std::string(longest_row_text, 'M') + "\u2026");
    // The euro sign would end one byte past the limit: it goes whole.
    EXPECT_EQ(row.url, entry.url.substr(0, longest_row_text - 1) + "\u2026");
    EXPECT_EQ(row.tooltip, std::string(longest_row_tooltip - 1, 'e') + "\u2026");
    EXPECT_EQ(row.detail, std::string(longest_row_text, 'e') + "\u2026");

    const FavoriteRowContent favorite = favorite_row_content({std::string(3000, 'n'), entry});
    EXPECT_EQ(favorite.name, std::string(longest_row_text, 'n') + "\u2026");
    EXPECT_EQ(favorite.tooltip, entry.url);  // under the tooltip's limit
    // Both parts are longer than half the line: each gets its half.
    EXPECT_EQ(favorite.secondary,
              entry.url.substr(0, 495) + "\u2026 \u00B7 " + std::string(495, 'e') + "\u2026");

    // A text of exactly the limit is not cut and gets no ellipsis.
    HistoryEntry at_limit;
    at_limit.url = std::string(longest_row_text, 'u');
    EXPECT_EQ(history_row_content(at_limit).url, at_limit.url);
}

// The secondary line of a favorite row is "{url} · {detail}" within the row's limit: the URL is
// cut as far as the detail needs, so however long it is the detail stays in view.
TEST(FavoriteRowContent, KeepsTheDetailBesideALongUrl) {
    const std::string euro = "\u20AC";  // three bytes
    const std::string ellipsis = "\u2026";
    constexpr std::size_t room = longest_row_text - 4;  // the separator takes four bytes
    struct Case {
        std::string_view name;
        std::string url;
        std::optional<std::string> error;  // else the detail is "12 ms"
        std::string shown_url;
        std::string shown_detail;
    };
    const std::string detail = "12 ms";
    const std::string long_error(5000, 'e');
    // The detail "12 ms" takes 5 bytes, so a URL of room - 5 just fits. One byte more forces a
    // cut, and the ellipsis takes 3 bytes of that space, leaving room - 8. A short URL leaves its
    // unused space to a long error: room - 15 for both the kept text and the ellipsis. When both
    // are too long, each gets half the room, ellipsis included.
    const std::vector<Case> cases = {
        {"short URL", "https://a.test/", {}, "https://a.test/", detail},
        {"no URL", "", {}, "(no URL)", detail},
        {"URL filling the room",
         std::string(room - 5, 'u'),
         {},
         std::string(room - 5, 'u'),
         detail},
        {"URL one byte over",
         std::string(room - 4, 'u'),
         {},
         std::string(room - 8, 'u') + ellipsis,
         detail},
        {"URL at the row limit",
         std::string(longest_row_text, 'u'),
         {},
         std::string(room - 8, 'u') + ellipsis,
         detail},
        {"URL of 100 kB",
         std::string(100'000, 'u'),
         {},
         std::string(room - 8, 'u') + ellipsis,
         detail},
        // The cut would split the euro sign: it goes whole.
        {"URL with a character across the cut",
         std::string(room - 9, 'u') + euro + std::string(100, 'u'),
         {},
         std::string(room - 9, 'u') + ellipsis,
         detail},
        {"long error, short URL", "https://a.test/", long_error, "https://a.test/",
         std::string(room - 15 - 3, 'e') + ellipsis},
        {"long error, long URL", std::string(3000, 'u'), long_error,
         std::string(room / 2 - 3, 'u') + ellipsis, std::string(room / 2 - 3, 'e') + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryEntry entry;
        entry.url = c.url;
        entry.elapsed_ms = 12;
        if (c.error) {
            // The time must go, or the detail would hold it beside the error and the expected
            // lengths would be off.
            entry.elapsed_ms.reset();
            entry.error = *c.error;
        }
        const std::string secondary = favorite_row_content({"Saved", entry}).secondary;
        EXPECT_EQ(secondary, c.shown_url + " \u00B7 " + c.shown_detail);
        // The limit covers the finished line, with separator and ellipses, in bytes.
        EXPECT_LE(secondary.size(), longest_row_text);
    }
}

}  // namespace
}  // namespace quorvel

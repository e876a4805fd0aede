#include "history_window/history_rows.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

#include "screen_parts/response_format.h"

namespace quorvel {

namespace {

constexpr std::string_view part_separator = " \u00B7 ";

std::string count_part(std::size_t count, std::string_view word) {
    return fmt::format("{} {}{}", count, word, count == 1 ? "" : "s");
}

// The response view's form. Durations beyond what nanoseconds hold (only a damaged file has
// them) take the same rule on the millisecond count directly.
std::string elapsed_text(std::uint64_t elapsed_ms) {
    constexpr auto most_ms = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds::max())
            .count());
    if (elapsed_ms <= most_ms) {
        return format_elapsed(std::chrono::milliseconds(elapsed_ms));
    }
    return fmt::format("{:.2f} s", static_cast<double>(elapsed_ms) / 1000.0);
}

std::string_view first_line(std::string_view text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return text;
    }
    text = text.substr(0, end);
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    return text;
}

std::string url_text(const HistoryEntry& entry) {
    return entry.url.empty() ? std::string(no_url_text) : entry.url;
}

// At most `limit` bytes of the text, cut where a character begins and then ended with an
// ellipsis. Only a damaged or crafted file holds texts of megabytes, and the whole of one would
// be escaped, loaded and measured for a row that shows one line of it.
std::string shown_part(std::string text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    text += "\u2026";
    return text;
}

// The text whole when it fits in `room` bytes, else cut so that it ends in the ellipsis within
// them.
std::string fitted_part(std::string text, std::size_t room) {
    constexpr std::size_t ellipsis = std::string_view("\u2026").size();
    if (text.size() <= room) {
        return text;
    }
    return shown_part(std::move(text), room > ellipsis ? room - ellipsis : 0);
}

// "{first} · {second}" within `limit` bytes: each part keeps what it needs of its half of the
// room, and what one leaves goes to the other, so a long first part never pushes out the
// second.
std::string joined_within(std::string first, std::string second, std::size_t limit) {
    const std::size_t room = limit - part_separator.size();
    second = fitted_part(std::move(second), room - std::min(first.size(), room / 2));
    first = fitted_part(std::move(first), room - second.size());
    return first.append(part_separator).append(second);
}

}  // namespace

std::string detail_line(const HistoryEntry& entry) {
    std::string line;
    bool any = false;
    // A part may be empty (an empty error text) and still take its place.
    const auto add = [&line, &any](std::string_view part) {
        if (any) {
            line += part_separator;
        }
        line += part;
        any = true;
    };
    if (!entry.params.empty()) {
        add(count_part(entry.params.size(), "param"));
    }
    if (!entry.headers.empty()) {
        add(count_part(entry.headers.size(), "header"));
    }
    if (!entry.cookies.empty()) {
        add(count_part(entry.cookies.size(), "cookie"));
    }
    if (entry.body_type != "None" && !entry.body.empty()) {
        add(entry.body_type + " body");
    }
    if (entry.elapsed_ms) {
        add(elapsed_text(*entry.elapsed_ms));
    }
    if (entry.error) {
        add(first_line(*entry.error));
    }
    return any ? line : std::string("No params, headers or body");
}

StatusBadge entry_status_badge(const HistoryEntry& entry) {
    if (entry.status) {
        const StatusBrushes brushes = status_brushes(*entry.status);
        return {std::to_string(*entry.status), brushes.background, brushes.foreground};
    }
    const StatusBrushes brushes = error_brushes();
    return {entry.error ? "Error" : "\u2014", brushes.background, brushes.foreground};
}

std::string local_time_text(std::int64_t timestamp) {
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t)) {
        if (timestamp < std::numeric_limits<std::time_t>::min() ||
            timestamp > std::numeric_limits<std::time_t>::max()) {
            return {};
        }
    }
    const auto seconds = static_cast<std::time_t>(timestamp);
    std::tm local{};
    // "%Y" adds 1900 to the year field in an int, so a year past the int range, which the
    // field itself still holds, would come out wrapped to a negative year.
    if (localtime_r(&seconds, &local) == nullptr ||
        local.tm_year > std::numeric_limits<int>::max() - 1900) {
        return {};
    }
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

HistoryRowContent history_row_content(const HistoryEntry& entry) {
    return {shown_part(entry.error ? *entry.error : entry.url, longest_row_tooltip),
            shown_part(entry.method, longest_row_text),
            shown_part(url_text(entry), longest_row_text),
            shown_part(detail_line(entry), longest_row_text),
            entry_status_badge(entry),
            local_time_text(entry.timestamp)};
}

FavoriteRowContent favorite_row_content(const Favorite& favorite) {
    const HistoryEntry& entry = favorite.entry;
    return {shown_part(entry.url, longest_row_tooltip), shown_part(entry.method, longest_row_text),
            shown_part(favorite.name, longest_row_text),
            joined_within(url_text(entry), detail_line(entry), longest_row_text),
            local_time_text(entry.timestamp)};
}

}  // namespace quorvel

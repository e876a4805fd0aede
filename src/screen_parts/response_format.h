#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "request/outgoing_request.h"
#include "request/response_summary.h"

// The texts of the response area. Pure and free of the user interface, so that a worker
// thread can run them before the result reaches the UI thread.
namespace quorvel {

// The most bytes of body text the response view is given, and what replaces the rest.
inline constexpr std::size_t response_display_limit = 2'000'000;
inline constexpr std::string_view response_truncation_marker = "\n\n… (truncated for display)";

// The theme brushes of the status badge: text colour and background.
struct StatusBrushes {
    std::string_view foreground;
    std::string_view background;

    bool operator==(const StatusBrushes&) const = default;
};

// "154 ms" below one second (rounded), "1.23 s" from one second on (two decimals).
[[nodiscard]] std::string format_elapsed(std::chrono::nanoseconds elapsed);

// "1023 B", "1.5 KB" (factor 1024), "50.0 MB" (factor 1,048,576), one rounded decimal.
[[nodiscard]] std::string format_size(std::uint64_t bytes);

// The body pretty-printed when it is JSON (a JSON content type, or text starting with "{"
// or "["): members sorted, last duplicate kept, numbers and escapes rewritten. Any body that
// does not parse (also invalid UTF-8 or nesting deeper than 128 levels) comes back unchanged.
[[nodiscard]] std::string format_response_body(std::string_view body,
                                               std::span<const NameValue> headers);

// cut_for_display of the pretty form of a body that format_response_body treats as JSON and
// that parses, without writing the part the cut drops; nothing for any other body
// (format_response_body shows those unchanged).
[[nodiscard]] std::optional<std::string> format_json_body_for_display(
    std::string_view body, std::span<const NameValue> headers);

// The text cut at the last character boundary within response_display_limit bytes with
// the marker appended; a text within the limit is returned as it is.
[[nodiscard]] std::string cut_for_display(std::string text);
// The same for a text that stays where it is: only what is shown is copied.
[[nodiscard]] std::string cut_copy_for_display(std::string_view text);

// cut_for_display(format_response_body(body, headers)), without writing the part of a long
// pretty-printed body that the cut drops.
[[nodiscard]] std::string format_body_for_display(std::string_view body,
                                                  std::span<const NameValue> headers);

// "{version} {status} {reason}\n\n" followed by "{name}: {value}\n" per header, in order.
[[nodiscard]] std::string format_head_listing(const ResponseSummary& response);

// The badge text: "{status} {reason}" (the space stays when the reason is empty).
[[nodiscard]] std::string status_badge_text(std::uint16_t status, std::string_view reason);

// Success for 2xx, Attention for 3xx, Caution for 4xx, Critical for every other code.
[[nodiscard]] StatusBrushes status_brushes(std::uint16_t status);

// The pair of the "Error" badge shown when no response came.
[[nodiscard]] StatusBrushes error_brushes();
// The grey of the "Cancelled" badge: neither a success nor a failure.
[[nodiscard]] StatusBrushes neutral_brushes();

}  // namespace quorvel

/*
 * Turns the parts of a response into display text and picks the badge colours. A body must pass
 * one test, a JSON content type or a leading brace or bracket, before it goes to the sorting JSON
 * formatter; if the test or the parse fails, its raw text is used. The display variants add a cut
 * at response_display_limit and ask the formatter for only as much as that cut needs. Nothing is
 * kept between calls, so they may come in any order.
 */
#include "screen_parts/response_format.h"

#include <charconv>

#include "common/unicode_text.h"
#include "json/sorted_format.h"

namespace quorvel {

namespace {

// Fixed-point text of a double with the given number of decimals.
std::string fixed(double value, int decimals) {
    // The largest value passed here, 2^64 - 1 bytes as megabytes, has 14 digits before the point,
    // so 64 bytes are ample; more decimals or new callers need that checked again.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

bool is_json_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool has_json_content_type(std::span<const NameValue> headers) {
    for (const NameValue& header : headers) {
        if (!equals_ignoring_ascii_case(header.name, "content-type")) {
            continue;
        }
        // One matching header is enough even when the name repeats. The search is for a substring,
        // so application/problem+json counts as JSON too.
        std::string lowered(header.value);
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        if (lowered.find("json") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Only JSON white space matters: any other leading white space would fail the parse anyway.
bool looks_like_json(std::string_view body) {
    std::size_t i = 0;
    while (i < body.size() && is_json_space(body[i])) {
        ++i;
    }
    // The size is tested again because a body that is empty or all white space ends the loop at
    // its end, where there is no byte to read.
    return i < body.size() && (body[i] == '{' || body[i] == '[');
}

// Where a text longer than the display limit is cut: the last character boundary within it.
std::size_t display_cut(std::string_view text) {
    // Callers pass more than response_display_limit bytes, so text[cut] exists and is the first
    // byte dropped. If a three-byte character starts at 1,999,999, byte 2,000,000 is a
    // continuation byte, the loop steps back once, and the whole character is left out.
    std::size_t cut = response_display_limit;
    // Back off continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

}  // namespace

std::string format_elapsed(std::chrono::nanoseconds elapsed) {
    // 1,234,567,890 ns splits into 1 s and 234,567,890 ns, which gives 1234.56789 ms and prints as
    // "1.23 s".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
    const auto nanos = elapsed - seconds;
    const double ms =
        (static_cast<double>(seconds.count()) + static_cast<double>(nanos.count()) / 1e9) * 1000.0;
    if (ms >= 1000.0) {
        return fixed(ms / 1000.0, 2) + " s";
    }
    return fixed(ms, 0) + " ms";
}

std::string format_size(std::uint64_t bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes) + " B";
    }
    if (bytes < 1'048'576) {
        return fixed(static_cast<double>(bytes) / 1024.0, 1) + " KB";
    }
    return fixed(static_cast<double>(bytes) / 1'048'576.0, 1) + " MB";
}

std::string format_response_body(std::string_view body, std::span<const NameValue> headers) {
    if (!has_json_content_type(headers) && !looks_like_json(body)) {
        return std::string(body);
    }
    std::optional<std::string> formatted = format_json_sorted(body);
    return formatted ? std::move(*formatted) : std::string(body);
}

std::optional<std::string> format_json_body_for_display(std::string_view body,
                                                        std::span<const NameValue> headers) {
    // Must stay the same test as in format_response_body, or the shown text and the full one would
    // disagree about what is JSON.
    if (!has_json_content_type(headers) && !looks_like_json(body)) {
        return std::nullopt;
    }
    // The cut looks at no byte past the limit: one more says whether the text goes on.
    constexpr std::size_t enough = response_display_limit + 1;
    std::optional<SortedPrefix> formatted = format_json_sorted_prefix(body, enough);
    if (!formatted) {
        return std::nullopt;
    }
    return cut_for_display(std::move(formatted->text));
}

std::string format_body_for_display(std::string_view body, std::span<const NameValue> headers) {
    if (std::optional<std::string> pretty = format_json_body_for_display(body, headers)) {
        return std::move(*pretty);
    }
    return cut_copy_for_display(body);
}

std::string cut_for_display(std::string text) {
    if (text.size() <= response_display_limit) {
        return text;
    }
    // The marker comes on top of the limit, so the result can be longer than
    // response_display_limit.
    text.resize(display_cut(text));
    text.append(response_truncation_marker);
    return text;
}

std::string cut_copy_for_display(std::string_view text) {
    if (text.size() <= response_display_limit) {
        return std::string(text);
    }
    std::string cut(text.substr(0, display_cut(text)));
    cut.append(response_truncation_marker);
    return cut;
}

std::string format_head_listing(const ResponseSummary& response) {
    std::string listing =
        response.version + " " + std::to_string(response.status) + " " + response.reason + "\n\n";
    for (const NameValue& header : response.headers) {
        listing.append(header.name).append(": ").append(header.value).push_back('\n');
    }
    return listing;
}

std::string status_badge_text(std::uint16_t status, std::string_view reason) {
    return std::to_string(status) + " " + std::string(reason);
}

StatusBrushes status_brushes(std::uint16_t status) {
    if (status >= 200 && status <= 299) {
        return {"SystemFillColorSuccessBrush", "SystemFillColorSuccessBackgroundBrush"};
    }
    if (status >= 300 && status <= 399) {
        return {"SystemFillColorAttentionBrush", "SystemFillColorAttentionBackgroundBrush"};
    }
    if (status >= 400 && status <= 499) {
        return {"SystemFillColorCautionBrush", "SystemFillColorCautionBackgroundBrush"};
    }
    // Reached by 1xx and 5xx and by numbers outside the usual ranges, such as 0 or 600.
    return error_brushes();
}

StatusBrushes error_brushes() {
    return {"SystemFillColorCriticalBrush", "SystemFillColorCriticalBackgroundBrush"};
}

StatusBrushes neutral_brushes() {
    return {"SystemFillColorNeutralBrush", "SystemFillColorNeutralBackgroundBrush"};
}

}  // namespace quorvel

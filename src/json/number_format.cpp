#include <charconv>
#include <cmath>
#include <string_view>

#include "json/json_writer.h"

namespace quorvel {

namespace {

// Magnitudes people read comfortably as plain decimals; outside them the digits would
// drown in zeros, so the scientific form takes over.
constexpr double decimal_from = 1e-5;
constexpr double decimal_below = 1e16;

void append_decimal(std::string& out, double d) {
    char buffer[40];  // at most "-0.0000" and 17 digits, or 16 integer digits and a fraction
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out.append(text);
    // "100" would read back as an integer: a double always shows its point.
    if (text.find('.') == std::string_view::npos) {
        out.append(".0");
    }
}

// "2.5e-07" becomes "2.5e-7" and "1e+16" becomes "1e16".
void append_scientific(std::string& out, double d) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    out.append(text.substr(0, e + 1));
    std::size_t i = e + 1;
    if (text[i] == '-') {
        out.push_back('-');
    }
    ++i;  // to_chars always writes the exponent's sign
    while (i + 1 < text.size() && text[i] == '0') {
        ++i;
    }
    out.append(text.substr(i));
}

}  // namespace

void append_json_double(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    const double magnitude = std::fabs(d);
    if (magnitude == 0.0 || (magnitude >= decimal_from && magnitude < decimal_below)) {
        append_decimal(out, d);
    } else {
        append_scientific(out, d);
    }
}

}  // namespace quorvel

/*
 * Reads numbers in two steps: scan_number_syntax finds how far a number reaches and whether it is
 * an integer, then convert_number turns exactly that text into a signed, unsigned or double value.
 * The second step relies on the first, since it expects non-empty text that already fits the
 * grammar. underflows settles what the from_chars range error leaves open: whether the text is
 * tiny or huge.
 */
#include "json/number_parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace quorvel::json_detail {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an out-of-range decimal text is too small (rounds to zero) rather than too large.
bool underflows(std::string_view text) {
    std::size_t i = text.front() == '-' ? 1 : 0;
    long long magnitude = 0;  // decimal exponent of the first significant digit
    bool seen_digit = false;
    long long int_digits = 0;
    long long leading_fraction_zeros = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        if (text[i] != '0' || seen_digit) {
            seen_digit = true;
            ++int_digits;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && is_digit(text[i]); ++i) {
            if (!seen_digit && text[i] == '0') {
                ++leading_fraction_zeros;
            } else {
                seen_digit = true;
            }
        }
    }
    // Zeros alone stay zero whatever the exponent, so 0e999 is not taken as too large.
    if (!seen_digit) {
        return true;
    }
    // Places the value as 0.d times a power of ten: 123 gives 3, 0.005 gives -2. Out-of-range
    // texts lie hundreds of powers away from 1, so the sign of the sum decides.
    magnitude = int_digits > 0 ? int_digits : -leading_fraction_zeros;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (text[i] == '+' || text[i] == '-') {
            negative = text[i] == '-';
            ++i;
        }
        long long exponent = 0;
        for (; i < text.size(); ++i) {
            // Digits stop counting once the exponent reaches 10^9, which keeps it below 10^10 and
            // clear of overflow.
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude < 0;
}

}  // namespace

std::size_t scan_number_syntax(const char* p, const char* end, bool& integer, bool* exponent) {
    const char* s = p;
    if (s < end && *s == '-') {
        ++s;
    }
    if (s >= end || !is_digit(*s)) {
        return 0;
    }
    // A leading zero ends the integer part, so 012 yields length 1 and the caller is left at the
    // 1.
    if (*s == '0') {
        ++s;
    } else {
        while (s < end && is_digit(*s)) {
            ++s;
        }
    }
    integer = true;
    if (s < end && *s == '.') {
        ++s;
        if (s >= end || !is_digit(*s)) {
            return 0;
        }
        while (s < end && is_digit(*s)) {
            ++s;
        }
        integer = false;
    }
    if (s < end && (*s == 'e' || *s == 'E')) {
        ++s;
        if (s < end && (*s == '+' || *s == '-')) {
            ++s;
        }
        if (s >= end || !is_digit(*s)) {
            return 0;
        }
        while (s < end && is_digit(*s)) {
            ++s;
        }
        integer = false;
        // Set to true here but not cleared anywhere, so the caller must initialize it to false.
        if (exponent != nullptr) {
            *exponent = true;
        }
    }
    return static_cast<std::size_t>(s - p);
}

NumberScan convert_number(std::string_view text, bool integer, JsonNumber& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    out.text = text;
    if (integer) {
        if (text.front() == '-') {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                out.kind = JsonNumber::Kind::Int;
                out.i = value;
                return NumberScan::Ok;
            }
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                // 9223372036854775807 is still Int, 9223372036854775808 becomes UInt, and
                // 18446744073709551616 fails from_chars and falls through to the double below.
                if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    out.kind = JsonNumber::Kind::Int;
                    out.i = static_cast<std::int64_t>(value);
                } else {
                    out.kind = JsonNumber::Kind::UInt;
                    out.u = value;
                }
                return NumberScan::Ok;
            }
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (!underflows(text)) {
            return NumberScan::OutOfRange;
        }
        // from_chars leaves value unchanged on a range error, so the zero gets its sign here:
        // -1e-400 gives -0.0.
        value = text.front() == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc{} || result.ptr != last) {
        return NumberScan::Invalid;
    }
    out.kind = JsonNumber::Kind::Double;
    out.d = value;
    return NumberScan::Ok;
}

}  // namespace quorvel::json_detail

/*
 * Finds, checks and decodes the content of JSON strings, sixteen bytes at a time where SSE2 is
 * available. check_string jumps from one special byte to the next with find_string_special and
 * validates each escape and UTF-8 sequence without storing anything. decode_valid_escapes converts
 * the content in a separate pass and tests nothing itself, so it may only be given content that
 * already passed such a check. No state is kept between calls.
 */
#include "json/string_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::json_detail {

namespace {

bool is_special(unsigned char c) {
    return c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

const char* find_string_special(const char* p, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: strings in real documents are mostly long plain ASCII runs.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i below_space = _mm_set1_epi8(0x1F);
    // Only whole chunks are loaded, so nothing past end is read; the last 0 to 15 bytes are left
    // to the byte loop below.
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Unsigned "c <= 0x1F" as min(c, 0x1F) == c; bytes >= 0x80 show up in the sign mask.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(chunk, below_space), chunk);
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)), control);
        const int mask = _mm_movemask_epi8(hits) | _mm_movemask_epi8(chunk);
        if (mask != 0) {
            // Bit i of the mask stands for byte i, so the lowest set bit is the first hit: a mask
            // of 0b1000 gives p + 3. The count is undefined for zero, which the test above rules
            // out.
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p += 16;
    }
#endif
    while (p < end && !is_special(static_cast<unsigned char>(*p))) {
        ++p;
    }
    return p;
}

// Needs p < end, because the lead byte is read before the remaining length is looked at. A stray
// continuation byte or a lead byte above 0xF4 matches no range and gives 0.
std::size_t utf8_sequence_length(const char* p, const char* end) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const std::ptrdiff_t avail = end - p;
    const unsigned char c = s[0];
    // 0xC0 and 0xC1 are left out since they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        return avail >= 2 && is_continuation(s[1]) ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        // The length test comes first so that s[1] and s[2] are read only when they exist.
        if (avail < 3 || !is_continuation(s[1]) || !is_continuation(s[2])) {
            return 0;
        }
        // No overlong forms below U+0800 and no surrogates U+D800..U+DFFF.
        if ((c == 0xE0 && s[1] < 0xA0) || (c == 0xED && s[1] > 0x9F)) {
            return 0;
        }
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (avail < 4 || !is_continuation(s[1]) || !is_continuation(s[2]) ||
            !is_continuation(s[3])) {
            return 0;
        }
        // No overlong forms below U+10000 and nothing above U+10FFFF.
        if ((c == 0xF0 && s[1] < 0x90) || (c == 0xF4 && s[1] > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

// Does not reject surrogates or values above U+10FFFF; callers must pass a valid code point.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void append_utf8(std::string& out, std::uint32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

// Takes the most significant digit first and accepts both letter cases: "00e9" gives 14 * 16 + 9 =
// 233. Results stay within 0 to 0xFFFF, so -1 is unambiguous.
int parse_hex4(const char* p) {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace quorvel::json_detail

namespace quorvel::json_detail {

// Unlike find_string_special, passes over control and non-ASCII bytes, which the decoder copies
// unchanged.
const char* find_quote_or_backslash(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
        if (mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p += 16;
    }
#endif
    while (p < end && *p != '"' && *p != '\\') {
        ++p;
    }
    return p;
}

void decode_valid_escapes(std::string_view raw, std::string& out) {
    const char* p = raw.data();
    const char* const end = p + raw.size();
    while (p < end) {
        const char* slash = find_quote_or_backslash(p, end);
        out.append(p, slash);
        if (slash == end) {
            return;
        }
        // No bounds test is needed: valid content never ends in a lone backslash.
        p = slash + 1;
        switch (*p) {
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                auto code_point = static_cast<std::uint32_t>(parse_hex4(p + 1));
                // Leaves p on the last hex digit; the increment after the switch steps past it.
                p += 4;
                if (code_point >= 0xD800 && code_point <= 0xDBFF) {
                    // p + 1 and p + 2 are the backslash and 'u' of the second escape, so its
                    // digits start at p + 3.
                    const auto low = static_cast<std::uint32_t>(parse_hex4(p + 3));
                    // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
                    code_point = 0x10000 + ((code_point - 0xD800) << 10) + (low - 0xDC00);
                    p += 6;
                }
                append_utf8(out, code_point);
                break;
            }
            default:
                out.push_back(*p);
                break;  // '"', '\\' and '/' stand for themselves
        }
        ++p;
    }
}

// Assumes p < end and that p is on the opening quotation mark; neither is checked. On failure
// escaped may already be set.
const char* check_string(const char* p, const char* end, bool& escaped) {
    escaped = false;
    ++p;
    for (;;) {
        p = find_string_special(p, end);
        if (p == end) {
            return nullptr;
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            return p + 1;
        }
        if (c >= 0x80) {
            const std::size_t length = utf8_sequence_length(p, end);
            if (length == 0) {
                return nullptr;
            }
            p += length;
            continue;
        }
        // Quotes and non-ASCII bytes are handled above, so anything but a backslash here is a raw
        // control byte. The length test keeps p[1] in range.
        if (c != '\\' || end - p < 2) {
            return nullptr;
        }
        escaped = true;
        switch (p[1]) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                p += 2;
                break;
            case 'u': {
                const int unit = end - p >= 6 ? parse_hex4(p + 2) : -1;
                // A low surrogate is only accepted as the second half of a pair, read below.
                if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) {
                    return nullptr;
                }
                p += 6;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    const int low =
                        end - p >= 6 && p[0] == '\\' && p[1] == 'u' ? parse_hex4(p + 2) : -1;
                    // Also catches the -1 of a missing or malformed second escape.
                    if (low < 0xDC00 || low > 0xDFFF) {
                        return nullptr;
                    }
                    p += 6;
                }
                break;
            }
            default:
                return nullptr;
        }
    }
}

}  // namespace quorvel::json_detail

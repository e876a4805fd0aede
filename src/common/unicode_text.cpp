/*
 * Trims, tests and lower-cases UTF-8 text, and compares text by ASCII case. Trimming asks two
 * helpers for the byte length of one White_Space character at either end and cuts until they
 * answer 0; the end helper finds a multi-byte character by trying the start helper on short tails.
 * Lower-casing takes a shortcut for pure ASCII and leaves other text to ICU.
 */
#include "common/unicode_text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "common/utf8.h"

namespace quorvel {

namespace {

// The length in bytes of the White_Space character at the start of text, or 0.
std::size_t leading_space_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto first = static_cast<unsigned char>(text.front());
    if (first < 0x80) {
        return u_isUWhiteSpace(first) ? 1 : 0;
    }
    std::int32_t offset = 0;
    UChar32 cp = 0;
    // Four bytes hold the longest UTF-8 character, and the cap keeps the size within the 32-bit
    // index that U8_NEXT works with.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), offset, length, cp);
    // U8_NEXT sets cp negative for an ill-formed sequence, so broken bytes never count as a space.
    return cp >= 0 && u_isUWhiteSpace(cp) ? static_cast<std::size_t>(offset) : 0;
}

// The length in bytes of the White_Space character at the end of text, or 0.
std::size_t trailing_space_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80) {
        return u_isUWhiteSpace(last) ? 1 : 0;
    }
    // Every non-ASCII White_Space character takes two or three bytes in UTF-8.
    for (std::size_t width = 2; width <= 3 && width <= text.size(); ++width) {
        const std::string_view tail = text.substr(text.size() - width);
        // The space must fill the whole tail. U+00A0 (C2 A0) matches at width 2; for U+3000 (E3 80
        // 80) width 2 starts on a continuation byte and fails, then width 3 matches.
        if (leading_space_length(tail) == width) {
            return width;
        }
    }
    return 0;
}

}  // namespace

std::string_view trim_white_space_end(std::string_view text) {
    while (const std::size_t n = trailing_space_length(text)) {
        text.remove_suffix(n);
    }
    return text;
}

std::string_view trim_white_space(std::string_view text) {
    while (const std::size_t n = leading_space_length(text)) {
        text.remove_prefix(n);
    }
    return trim_white_space_end(text);
}

bool is_blank(std::string_view text) {
    return trim_white_space(text).empty();
}

std::string to_lower_full(std::string_view text) {
    bool ascii = true;
    for (const char c : text) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    const std::string valid = decode_utf8_lossy(text);
    icu::UnicodeString wide = icu::UnicodeString::fromUTF8(valid);
    // The root locale keeps the result independent of the user's language: Turkish rules would
    // turn "I" into a dotless "ı".
    wide.toLower(icu::Locale::getRoot());
    std::string out;
    wide.toUTF8String(out);
    return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvel

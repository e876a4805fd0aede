#include "common/utf8.h"

#include <cstdint>
#include <cstring>

namespace quorvel {

namespace {

struct SequenceCheck {
    std::size_t length;  // bytes examined
    bool valid;          // a whole well-formed character, or a maximal invalid subpart
};

// Examines the character starting at p. A valid character reports its length; an invalid
// one reports the length of its maximal subpart (at least 1), which one U+FFFD replaces.
SequenceCheck check_sequence(const unsigned char* p, std::size_t available) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t needed = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        if (lead == 0xE0)
            lower = 0xA0;  // overlong forms
        if (lead == 0xED)
            upper = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        if (lead == 0xF0)
            lower = 0x90;  // overlong forms
        if (lead == 0xF4)
            upper = 0x8F;  // above U+10FFFF
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i <= needed; ++i) {
        if (i >= available || p[i] < lower || p[i] > upper) {
            return {i, false};
        }
        lower = 0x80;
        upper = 0xBF;
    }
    return {needed + 1, true};
}

// The number of ASCII bytes at the start of the range, eight at a time where possible.
std::size_t ascii_run(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    while (i + 8 <= n) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL) {
            break;
        }
        i += 8;
    }
    while (i < n && p[i] < 0x80) {
        ++i;
    }
    return i;
}

}  // namespace

std::size_t valid_utf8_prefix(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        i += ascii_run(p + i, n - i);
        if (i == n) {
            break;
        }
        const SequenceCheck check = check_sequence(p + i, n - i);
        if (!check.valid) {
            return i;
        }
        i += check.length;
    }
    return n;
}

void append_utf8_lossy(std::string& out, std::string_view bytes) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    while (!bytes.empty()) {
        const std::size_t valid = valid_utf8_prefix(bytes);
        out.append(bytes.substr(0, valid));
        bytes.remove_prefix(valid);
        if (bytes.empty()) {
            break;
        }
        const SequenceCheck check =
            check_sequence(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        out.append(replacement);
        bytes.remove_prefix(check.length);
    }
}

std::string decode_utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    append_utf8_lossy(out, bytes);
    return out;
}

}  // namespace quorvel

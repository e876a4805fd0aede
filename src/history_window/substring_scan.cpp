/*
 * Finds a needle in a text from a given offset. find_substring settles the simple cases itself
 * (offset past the end, needle too long, empty or one byte) and hands needles of two bytes or more
 * to find_vectorised. That searches the text after the offset, so its answer is shifted back by
 * from. Without SSE2 it falls back to string_view::find.
 */
#include "history_window/substring_scan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

namespace {

constexpr std::size_t npos = std::string_view::npos;

#if defined(__SSE2__)

__m128i load16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// needle.size() >= 2 and text.size() >= needle.size(). The block loop reads the sixteen bytes
// at i and at i + size - 1, so it stops where the second read would pass the end; the scalar
// loop finishes the last positions.
std::size_t find_vectorised(std::string_view text, std::string_view needle) {
    const std::size_t size = needle.size();
    const std::size_t last_start = text.size() - size;
    const char* const base = text.data();
    const char* const middle = needle.data() + 1;
    const std::size_t middle_size = size - 2;
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    std::size_t i = 0;
    // The sixteen starts i to i + 15 must not pass last_start. With 40 bytes of text and a needle
    // of 5, last_start is 35: blocks run at 0 and 16, and the scalar loop takes 32 to 35.
    for (; i + 16 <= last_start + 1; i += 16) {
        const __m128i at_first = _mm_cmpeq_epi8(first, load16(base + i));
        const __m128i at_last = _mm_cmpeq_epi8(last, load16(base + i + size - 1));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(at_first, at_last)));
        // Candidates are taken from the lowest bit up, so the leftmost match wins; a false
        // candidate is cleared to reach the next.
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (std::memcmp(base + at + 1, middle, middle_size) == 0) {
                return at;
            }
            mask &= mask - 1;
        }
    }
    for (; i <= last_start; ++i) {
        if (base[i] == needle.front() && base[i + size - 1] == needle.back() &&
            std::memcmp(base + i + 1, middle, middle_size) == 0) {
            return i;
        }
    }
    return npos;
}

#else

std::size_t find_vectorised(std::string_view text, std::string_view needle) {
    return text.find(needle);
}

#endif

}  // namespace

std::size_t find_substring(std::string_view haystack, std::string_view needle, std::size_t from) {
    // Must come before substr, which throws for an offset past the end.
    if (from > haystack.size()) {
        return npos;
    }
    const std::string_view text = haystack.substr(from);
    if (needle.size() > text.size()) {
        return npos;
    }
    if (needle.empty()) {
        return from;
    }
    if (needle.size() == 1) {
        const void* hit = std::memchr(text.data(), needle.front(), text.size());
        return hit == nullptr
                   ? npos
                   : from + static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    }
    const std::size_t at = find_vectorised(text, needle);
    return at == npos ? npos : from + at;
}

}  // namespace quorvel

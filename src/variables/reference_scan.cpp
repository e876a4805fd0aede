/*
 * Scans a text from left to right and checks each pair of opening braces in place. next_reference
 * jumps from brace to brace and hands a pair to reference_at, which either accepts the whole
 * reference or leaves the scan where it was. The result holds offsets and a view into the caller's
 * text, so that text must outlive the name.
 */
#include "variables/reference_scan.h"

#include <cstring>

namespace quorvel {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_name_char(char c) {
    return !is_space(c) && c != '{' && c != '}';
}

// The reference starting at `at` ("{{" there), if the text there is a well-formed one.
std::optional<Reference> reference_at(std::string_view text, std::size_t at) {
    std::size_t i = at + 2;
    const std::size_t n = text.size();
    while (i < n && is_space(text[i])) {
        ++i;
    }
    const std::size_t name_begin = i;
    while (i < n && is_name_char(text[i])) {
        ++i;
    }
    const std::size_t name_end = i;
    while (i < n && is_space(text[i])) {
        ++i;
    }
    if (name_end == name_begin || i + 1 >= n || text[i] != '}' || text[i + 1] != '}') {
        return std::nullopt;
    }
    return Reference{at, i + 2, text.substr(name_begin, name_end - name_begin)};
}

}  // namespace

std::optional<Reference> next_reference(std::string_view text, std::size_t from) {
    const std::size_t n = text.size();
    std::size_t i = from;
    while (i + 1 < n) {
        // memchr runs far faster than a byte loop over the long stretches between references.
        const void* brace = std::memchr(text.data() + i, '{', n - i - 1);
        if (brace == nullptr) {
            return std::nullopt;
        }
        i = static_cast<std::size_t>(static_cast<const char*>(brace) - text.data());
        // The search above leaves out the last byte, so i + 1 is still inside the text.
        if (text[i + 1] == '{') {
            if (auto found = reference_at(text, i)) {
                return found;
            }
        }
        // Moves on by one brace, not two: in "{{{a}}" the try at 0 finds no name, and the one at 1
        // succeeds.
        ++i;
    }
    return std::nullopt;
}

bool has_reference(std::string_view text) {
    return next_reference(text, 0).has_value();
}

}  // namespace quorvel

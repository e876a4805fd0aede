/*
 * Matches typed text against header_names in two passes, names that start with it and then names
 * that contain it further in. Both passes share one limit, so the second only fills the room the
 * first leaves.
 */
#include "ui/header_suggestions.h"

#include <string>

#include "common/unicode_text.h"

namespace quorvel {

namespace {

std::string ascii_lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

}  // namespace

std::vector<std::string_view> suggest_header_names(std::string_view text) {
    const std::string query = ascii_lower(trim_white_space(text));
    std::vector<std::string_view> names;
    if (query.empty()) {
        return names;
    }
    std::array<std::string, header_names.size()> lowered;
    for (std::size_t i = 0; i < header_names.size(); ++i) {
        lowered[i] = ascii_lower(header_names[i]);
    }
    for (std::size_t i = 0; i < header_names.size() && names.size() < header_suggestion_limit;
         ++i) {
        if (lowered[i] != query && lowered[i].starts_with(query)) {
            names.push_back(header_names[i]);
        }
    }
    for (std::size_t i = 0; i < header_names.size() && names.size() < header_suggestion_limit;
         ++i) {
        // The prefix test keeps names from the first pass out of this one. "host" has no prefix
        // match but Host itself, which is skipped, and then finds X-Forwarded-Host here.
        if (lowered[i] != query && !lowered[i].starts_with(query) &&
            lowered[i].find(query) != std::string::npos) {
            names.push_back(header_names[i]);
        }
    }
    return names;
}

}  // namespace quorvel

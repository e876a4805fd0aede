/*
 * Lets GoogleTest print ShownRows in failures; it finds PrintTo by argument type, so the function
 * must share the type's namespace.
 */
#pragma once

#include <ostream>

#include "history_window/history_search.h"

namespace quorvel {

// Readable failures: "{0, 3, 7} of 12 matches".
inline void PrintTo(const ShownRows& rows, std::ostream* out) {
    *out << '{';
    for (std::size_t i = 0; i < rows.indices.size(); ++i) {
        *out << (i == 0 ? "" : ", ") << rows.indices[i];
    }
    *out << "} of " << rows.matches << " matches";
}

}  // namespace quorvel

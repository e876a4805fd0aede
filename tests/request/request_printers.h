#pragma once

#include <ostream>

#include "request/outgoing_request.h"

namespace quorvel {

// Readable failure messages for pairs in test assertions.
inline void PrintTo(const NameValue& pair, std::ostream* out) {
    *out << "{\"" << pair.name << "\", \"" << pair.value << "\"}";
}

}  // namespace quorvel

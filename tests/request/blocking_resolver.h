#pragma once

#include <chrono>
#include <string>

namespace quorvel::testing_support {

// A host name whose resolution blocks: the program linking blocking_resolver.cpp replaces the
// C library's getaddrinfo with one that holds every lookup of this name until
// release_blocked_lookups (or a minute has passed), then fails it; other names resolve as usual.
inline constexpr const char* blocking_host = "stalls.resolver.invalid";

// Waits until a lookup of blocking_host is being held, for at most `limit`; true when one is.
[[nodiscard]] bool wait_for_blocked_lookup(std::chrono::milliseconds limit);

// Lets the held lookups (and any later ones) end; each fails as an unknown name.
void release_blocked_lookups();

}  // namespace quorvel::testing_support

#pragma once

// The values of the built-in references that start with "$".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The value of "$uuid" (a fresh random version 4 UUID, lower case), "$timestamp" (Unix
// seconds of `now`), "$isoTimestamp" (`now` in UTC as RFC 3339, "2026-12-30T16:34:42Z") or
// "$env.NAME" (the process environment's NAME); nothing for any other name or an unset NAME.
[[nodiscard]] std::optional<std::string> dynamic_value(std::string_view name,
                                                       std::chrono::system_clock::time_point now);

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <string_view>

namespace quorvel {

// The standard reason phrase of a status code, or empty for a code without one (299, 599).
[[nodiscard]] std::string_view standard_reason_phrase(std::uint16_t status);

}  // namespace quorvel

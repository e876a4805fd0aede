#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Every UTF-8 byte except ASCII letters, digits and - . _ ~ as "%" and two upper-case hex
// digits; a space becomes "%20", never "+". Cannot fail.
[[nodiscard]] std::string percent_encode_component(std::string_view text);

}  // namespace quorvel

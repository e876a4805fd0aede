#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The bytes in Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
[[nodiscard]] std::string encode_base64(std::string_view bytes);

}  // namespace quorvel

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

struct BasicCredentials {
    std::string username;
    std::string password;
};

// The user name and password of an "Authorization: Basic" value's Base64 text: the bytes
// before and after the first ":". Nothing when the text is not Base64 exactly as the send
// writes it (standard alphabet, padded) or the bytes hold no ":".
[[nodiscard]] std::optional<BasicCredentials> decode_basic_credentials(std::string_view encoded);

}  // namespace quorvel

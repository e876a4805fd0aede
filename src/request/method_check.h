#pragma once

#include <string>
#include <string_view>

#include "common/error.h"

namespace quorvel {

// True when text is a non-empty HTTP token (RFC 9110): ASCII letters, digits and
// !#$%&'*+-.^_`|~ only. Used for methods and header names.
[[nodiscard]] bool is_http_token(std::string_view text);

// The method with Unicode white space trimmed at both ends, letter case kept. Fails with
// "Enter an HTTP method." when empty, or with the quoted method and the separators text.
[[nodiscard]] Result<std::string> validate_method(std::string_view method);

}  // namespace quorvel

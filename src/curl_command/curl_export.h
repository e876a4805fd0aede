#pragma once

// A tab's request as one curl command line that sends what the program's Send would.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/error.h"
#include "records/records.h"

namespace quorvel {

// Whether the command carries the authentication secrets or names shell variables for them.
enum class SecretsInCommand : std::uint8_t { AsShellVariables, Written };

// The variables a command without secrets names: the Basic password, the Bearer token and
// the API key's value.
inline constexpr std::string_view password_variable = "QUORVEL_PASSWORD";
inline constexpr std::string_view token_variable = "QUORVEL_TOKEN";
inline constexpr std::string_view api_key_variable = "QUORVEL_API_KEY";

// The request as it goes out, variables put in: the caller's rule (the active environment).
using RequestResolver = std::function<Result<HistoryEntry>(const HistoryEntry&)>;

// The command: "curl" and the final URL (parameters encoded, "-g" after it when it holds
// [ ] { }), then one option per line continued with " \": the method with -X only when curl
// would not send it anyway (-I for HEAD), every header in sending order (the cookie line and
// the authentication field among them), "--data-raw" with the body (a multipart or file body
// as streamed_body_lines writes it), then the settings as setting_option_lines does. With
// AsShellVariables a Basic password becomes -u 'user:'"$QUORVEL_PASSWORD", a token or key
// "$QUORVEL_TOKEN", "$QUORVEL_API_KEY" (a key sent in the query is put into the URL as
// the variable holds it, so it holds the value percent-encoded). Fails on a method that
// validate_method refuses, a body streamed_body_lines refuses, an empty URL ("Enter a request
// URL."), a NUL byte, which no command argument can hold, or a header name beginning with "@",
// which curl reads as a file.
[[nodiscard]] Result<std::string> write_curl_command(const HistoryEntry& original,
                                                     SecretsInCommand secrets);

// write_curl_command of the request as `resolve` makes it; its failure is the result.
[[nodiscard]] Result<std::string> copy_as_curl_command(const HistoryEntry& request,
                                                       const RequestResolver& resolve,
                                                       SecretsInCommand secrets);

}  // namespace quorvel

#pragma once

// How a request is sent, and its multipart or file body, as curl options.

#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "curl_command/curl_export.h"
#include "records/request_settings.h"
#include "request/streamed_body.h"

namespace quorvel {

// The variable a command without secrets names for the client certificate's passphrase.
inline constexpr std::string_view passphrase_variable = "QUORVEL_CERT_PASSPHRASE";

// One option line each, quoted for the shell, for the settings that are not curl's own
// behaviour already: -k, --max-time (unless the program's default), --cacert, --cert (with
// --cert-type P12 for a PKCS#12 file), --key, --pass (the passphrase, or "$QUORVEL_CERT_
// PASSPHRASE" with AsShellVariables), -x with --noproxy, or --noproxy '*' for no proxy, the
// HTTP version (--http2 over https, --http2-prior-knowledge over http, as Send asks), then -L
// or --no-location. `url` is the final URL, for its scheme.
[[nodiscard]] std::vector<std::string> setting_option_lines(const RequestSettings& settings,
                                                            std::string_view url,
                                                            SecretsInCommand secrets);

// The body options for a streamed body: a --form-string line for each untyped text part,
// -F 'name="value";type=t' for a typed one, -F 'name=@"path";type=t' for a file (the type
// Send gives it; a type with parameters or spaces as ;headers="Content-Type: t"), or --data-binary
// @path for a file body. Fails on a part name holding "=", which curl cannot take, or a file body
// without a path.
[[nodiscard]] Result<std::vector<std::string>> streamed_body_lines(const StreamedBody& body);

}  // namespace quorvel

#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>
#include <string_view>

#include "records/request_settings.h"

namespace quorvel {

// The line that refuses a send whose settings cannot work, naming the setting and its file or
// text: a CA bundle, client certificate or key file that cannot be read, a timeout over a day,
// an explicit proxy that is not a proxy URL. Nothing when the settings can be used.
[[nodiscard]] std::optional<std::string> find_settings_fault(const RequestSettings& settings);

// Sets the options of one hop of a send to `scheme` ("http" or "https") that the settings
// decide, other than the time limit: TLS verification, CA bundle, client certificate and key,
// proxy (the environment's, none or the explicit one with its bypass list) and HTTP version.
void apply_transfer_settings(CURL* easy, const RequestSettings& settings, std::string_view scheme);

// The error text of a hop that failed with `code`: the line naming the client certificate for a
// certificate, key or passphrase libcurl could not use; nothing for any other failure.
[[nodiscard]] std::optional<std::string> settings_failure(CURLcode code,
                                                          const RequestSettings& settings,
                                                          std::string_view detail);

// True for a PKCS#12 file name: it ends in ".p12" or ".pfx", in any letter case.
[[nodiscard]] bool is_pkcs12_file(std::string_view path);

}  // namespace quorvel

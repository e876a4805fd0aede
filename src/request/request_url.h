#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/error.h"
#include "request/outgoing_request.h"

namespace quorvel {

// The URL to send: trimmed, "http://" put in front when it holds no "://", and the
// percent-encoded parameters merged into its query before any fragment. Fails with
// "Enter a request URL." when the trimmed text is empty; nothing else is checked here.
[[nodiscard]] Result<std::string> build_request_url(std::string_view url,
                                                    std::span<const NameValue> params);

}  // namespace quorvel

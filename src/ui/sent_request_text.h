#pragma once

#include <string>

#include "request/sent_request.h"

namespace quorvel {

// The "Request" view's text: "{method} {url}", a blank line, the head's fields as sent
// ("Name: value", credentials already masked) and, for a multipart body, a blank line, "Parts:"
// and one line per part: "name: file photo.png, image/png, 1.2 KB" or "name: text, 3 B", so
// that a part that went out empty is seen as such. Pure.
[[nodiscard]] std::string format_sent_request(const SentRequest& sent);

}  // namespace quorvel

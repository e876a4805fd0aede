#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "records/send_timing.h"
#include "request/outgoing_request.h"
#include "request/sent_request.h"

namespace quorvel {

// What the program keeps of a response; every status, 1xx to 5xx, is a response.
struct ResponseSummary {
    std::uint16_t status = 0;
    std::string reason;   // the standard phrase of the code, or empty; never the server's own
    std::string version;  // "HTTP/1.0", "HTTP/1.1", "HTTP/2.0" or "HTTP/3.0"
    // Names lower-cased, distinct names in order of first appearance with all values of one
    // name together; values decoded as UTF-8 with U+FFFD for invalid sequences.
    std::vector<NameValue> headers;
    std::string body;  // the decoded body bytes as UTF-8 text, invalid sequences replaced
    // The decoded body bytes themselves when they are not valid UTF-8, so that `body` is their
    // repaired text; empty when `body` holds the bytes unchanged (one copy of a large body).
    std::string original_body;
    std::uint64_t size = 0;  // body bytes after content decoding, before the UTF-8 repair
    std::chrono::nanoseconds elapsed{0};  // monotonic, from the hand-over to the last body byte
    SendTiming timing;  // each hop's phases and the network total; present_us is left to the UI
    SentRequest sent;   // what went out on the last hop

    bool operator==(const ResponseSummary&) const = default;
};

// The body exactly as received after content decoding, as saving it writes it.
[[nodiscard]] inline std::string_view body_bytes(const ResponseSummary& response) {
    return response.original_body.empty() ? std::string_view(response.body)
                                          : std::string_view(response.original_body);
}

// A captured response, or the error text recorded in the history entry and shown in the tab.
using SendOutcome = std::expected<ResponseSummary, std::string>;

// Whole milliseconds of a duration, rounded down (the history entry's elapsed_ms).
[[nodiscard]] constexpr std::uint64_t whole_milliseconds(std::chrono::nanoseconds elapsed) {
    return elapsed.count() <= 0 ? 0 : static_cast<std::uint64_t>(elapsed.count()) / 1'000'000;
}

}  // namespace quorvel

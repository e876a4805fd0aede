#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "request/outgoing_request.h"
#include "request/streamed_body.h"

namespace quorvel {

// One part of a sent multipart body, as the request's summary lists it.
struct SentPart {
    std::string name;
    std::string file_name;     // empty for a text part
    std::string content_type;  // as sent; empty when the part carried none
    std::uint64_t size = 0;    // the text's or the file's bytes

    bool operator==(const SentPart&) const = default;
};

// What went out on a send's last hop: method, URL, the head's fields exactly as libcurl wrote
// them (credential values masked) and, for a multipart body, its parts.
struct SentRequest {
    std::string method;
    std::string url;
    std::vector<NameValue> headers;
    std::vector<SentPart> parts;

    bool operator==(const SentRequest&) const = default;
};

// What a credential's value shows as: the same whatever its length.
inline constexpr std::string_view masked_value = "••••••••";

// The fields of a request head as libcurl reports sending it (request line first, CRLF lines,
// blank line last), in order; Authorization, Proxy-Authorization, Cookie and the API-key header
// `api_key_header` (may be empty) have their values replaced by masked_value.
[[nodiscard]] std::vector<NameValue> sent_head_fields(std::string_view head,
                                                      std::string_view api_key_header);

// The parts of a multipart body with their sizes: `file_sizes` holds one size per file part,
// in order (inspect_streamed_files). Empty for any other body.
[[nodiscard]] std::vector<SentPart> sent_parts(const StreamedBody& body,
                                               std::span<const std::uint64_t> file_sizes);

}  // namespace quorvel

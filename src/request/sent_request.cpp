/*
 * Turns what was sent into the plain records a SentRequest holds. sent_head_fields cuts the head
 * text into name and value pairs and lets is_credential decide, name by name, whether the value is
 * replaced by the mask. sent_parts walks a multipart body and pairs its file parts with sizes
 * measured beforehand. The two work independently and keep nothing between calls.
 */
#include "request/sent_request.h"

#include <array>
#include <utility>

#include "common/unicode_text.h"

namespace quorvel {
namespace {

bool is_credential(std::string_view name, std::string_view api_key_header) {
    constexpr std::array<std::string_view, 3> credentials = {"authorization", "proxy-authorization",
                                                             "cookie"};
    for (const std::string_view credential : credentials) {
        if (equals_ignoring_ascii_case(name, credential)) {
            return true;
        }
    }
    // The empty check keeps an unset API-key header from matching a line whose name is empty, such
    // as ": x".
    return !api_key_header.empty() && equals_ignoring_ascii_case(name, api_key_header);
}

}  // namespace

std::vector<NameValue> sent_head_fields(std::string_view head, std::string_view api_key_header) {
    std::vector<NameValue> fields;
    bool request_line = true;
    while (!head.empty()) {
        const std::size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        // Without a last newline, end + 1 would wrap to 0 and the loop would read the same text
        // forever.
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // The request line must go before the colon search: "GET /a:b HTTP/1.1" would otherwise
        // become a field named "GET /a".
        if (std::exchange(request_line, false) || line.empty()) {
            continue;
        }
        // The first colon splits, so "Host: example.com:8080" keeps its port in the value.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trim_white_space(line.substr(colon + 1));
        fields.push_back({std::string(name), is_credential(name, api_key_header)
                                                 ? std::string(masked_value)
                                                 : std::string(value)});
    }
    return fields;
}

std::vector<SentPart> sent_parts(const StreamedBody& body,
                                 std::span<const std::uint64_t> file_sizes) {
    std::vector<SentPart> parts;
    if (body.kind != StreamedBody::Kind::Multipart) {
        return parts;
    }
    // Counts file parts alone: for text, file, file, the last part reads file_sizes[1].
    std::size_t next_file = 0;
    for (const OutgoingPart& part : body.parts) {
        SentPart sent{.name = part.name,
                      .file_name = {},
                      .content_type = part.content_type,
                      .size = part.value.size()};
        if (!part.file.empty()) {
            const std::size_t slash = part.file.rfind('/');
            sent.file_name = slash == std::string::npos ? part.file : part.file.substr(slash + 1);
            sent.size = next_file < file_sizes.size() ? file_sizes[next_file] : 0;
            ++next_file;
            if (sent.content_type.empty()) {
                sent.content_type = std::string(content_type_for_file(part.file));
            }
        }
        parts.push_back(std::move(sent));
    }
    return parts;
}

}  // namespace quorvel

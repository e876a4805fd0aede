/*
 * Builds the display text by appending to one string in a single pass: request line, header
 * fields, then a parts section that is left out when there are none.
 */
#include "ui/sent_request_text.h"

#include "screen_parts/response_format.h"

namespace quorvel {

std::string format_sent_request(const SentRequest& sent) {
    // Without a method the text is empty, not a stray space and blank lines.
    if (sent.method.empty()) {
        return {};
    }
    std::string text = sent.method + " " + sent.url + "\n\n";
    for (const NameValue& field : sent.headers) {
        text += field.name + ": " + field.value + "\n";
    }
    if (!sent.parts.empty()) {
        text += "\nParts:\n";
    }
    for (const SentPart& part : sent.parts) {
        text += part.name + ": ";
        text += part.file_name.empty() ? std::string("text") : "file " + part.file_name;
        if (!part.content_type.empty()) {
            text += ", " + part.content_type;
        }
        text += ", " + format_size(part.size) + "\n";
    }
    return text;
}

}  // namespace quorvel

/*
 * Moves the form's choice of a streamed body into the request, by the position of the body type
 * selector. Multipart parts are filtered and copied; a file body also gains a Content-Type header
 * if the request has none.
 */
#include "request/streamed_assembly.h"

#include <algorithm>
#include <string>

#include "common/unicode_text.h"

namespace quorvel {

void attach_streamed_body(OutgoingRequest& request, int body_type_position,
                          std::span<const FormPart> parts, std::string_view body_file) {
    if (body_type_position == multipart_body_position) {
        request.streamed.kind = StreamedBody::Kind::Multipart;
        for (const FormPart& part : parts) {
            if (part.enabled && !part.name.empty()) {
                // A part with a file drops its typed value, so the two are not both carried along.
                request.streamed.parts.push_back(
                    {part.name, part.file.empty() ? part.value : std::string(), part.file,
                     std::string(trim_white_space(part.content_type))});
            }
        }
        return;
    }
    if (body_type_position != file_body_position) {
        return;
    }
    request.streamed.kind = StreamedBody::Kind::File;
    request.streamed.file = std::string(body_file);
    // Any typed Content-Type counts, whatever its case, so a second one is not added beside it.
    const bool typed = std::ranges::any_of(request.headers, [](const NameValue& header) {
        return equals_ignoring_ascii_case(header.name, "content-type");
    });
    if (!typed) {
        request.headers.push_back(
            {"Content-Type", std::string(content_type_for_file(request.streamed.file))});
    }
}

}  // namespace quorvel

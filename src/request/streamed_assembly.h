#pragma once

#include <span>
#include <string_view>

#include "records/records.h"
#include "request/outgoing_request.h"

namespace quorvel {

// The positions of the streamed body types in the body type selector (body_type_names).
inline constexpr int multipart_body_position = 5;
inline constexpr int file_body_position = 6;

// For the "Multipart form" position, the enabled parts with a name go into request.streamed in
// order; for "File", the file (even an empty path: the send then refuses it), and its type
// from its name as the Content-Type unless one is typed. Any other position changes nothing.
void attach_streamed_body(OutgoingRequest& request, int body_type_position,
                          std::span<const FormPart> parts, std::string_view body_file);

}  // namespace quorvel

#pragma once

// curl's -F and --form-string arguments as the parts of a multipart form body.

#include <optional>

#include "curl_command/curl_options.h"
#include "records/records.h"

namespace quorvel {

// "name=value", "name=@path" with ";type=", ";headers=" of a Content-Type only, and ";filename="
// (the file's own name only: a part keeps no other), words in double quotes as curl reads them; a
// --form-string value as it is. A file's type that Send would give it anyway is left empty. Nothing
// for what a part cannot hold
// ("name=<file", several files, other parameters).
[[nodiscard]] std::optional<FormPart> form_part_of(const FormText& form);

}  // namespace quorvel

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

namespace quorvel {

// The form URL-encoded text of the enabled rows with a key, in order: "key=value" pairs joined
// by "&", each side percent-encoded with a space as "+". Cannot fail.
[[nodiscard]] std::string encode_form_rows(std::span<const KeyValue> rows);

// The rows of a form URL-encoded text: one per "&"-separated piece that is not empty, split at
// its first "=", "+" read as a space and "%XX" decoded (a "%" not followed by two hex digits
// stays as it is). All rows are enabled. Cannot fail.
[[nodiscard]] std::vector<KeyValue> decode_form_body(std::string_view text);

}  // namespace quorvel

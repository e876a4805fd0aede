#pragma once

// The colours of a JSON body in the response body view, from the theme.

#include <memory>

#include "platform/text_styling.h"

namespace quorvel {

// Colours member names, strings, numbers, the literals and punctuation (json_line_spans) with
// the theme's "Syntax…Brush" colours. Keeps nothing between calls, so one serves every view.
[[nodiscard]] std::shared_ptr<const platform::TextStyler> json_body_styler();

}  // namespace quorvel

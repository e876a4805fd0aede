#pragma once

// The colours of an HTML or XML body in the response body view, from the theme.

#include <memory>
#include <string>

#include "platform/text_styling.h"

namespace quorvel {

// Colours tag names, attribute names and values, comments, declarations, entities and the
// punctuation of tags (markup_line_spans) in `text`, the text the view shows, which it keeps.
// The state each line starts in is found once, on the way to the first line asked for beyond
// those seen, and kept: a view that shows the end of 2 MB of markup scans it once. UI thread.
[[nodiscard]] std::shared_ptr<const platform::TextStyler> markup_body_styler(
    std::shared_ptr<const std::string> text);

}  // namespace quorvel

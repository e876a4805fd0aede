#pragma once

// Inside the platform library: how much of a very long text is laid out for display.

#include <QtCore/QString>

namespace quorvel::platform::detail {

// Only a crafted or damaged file gives a label or tooltip text of megabytes. Measuring,
// wrapping or trimming all of it would hold the screen for seconds, for far more than any
// window shows.
inline constexpr qsizetype longest_shown_text = 4096;

// The text, or its first `longest_shown_text` UTF-16 units (never half a surrogate pair)
// followed by an ellipsis.
[[nodiscard]] QString start_of_long_text(const QString& text);

// The tooltip as Qt is to show it: plain text, whatever it looks like, and cut as above. Qt
// takes a tooltip that looks like markup (a URL or an error text may) for rich text, and would
// draw its tags and load the images it names. Empty stays empty, so that no tooltip shows.
[[nodiscard]] QString plain_tool_tip(const QString& text);

}  // namespace quorvel::platform::detail

#pragma once

// The references of the URL box and the row values, coloured after the active environment,
// with their values shown on hover and with Ctrl+I.

#include "common/error.h"
#include "platform/text_controls.h"

namespace quorvel {

// From now on colours the references in the single-line `box` (resolved in the accent text
// colour, unknown in the error colour), again after every edit and every change of the
// environments, and shows a reference's value (masked if secret) and its set in the tool tip
// over it and, with Ctrl+I, at the caret. UI thread.
[[nodiscard]] Status show_references(const platform::TextBox& box);

// Colours every box show_references was given after the current environments at once; the
// environments' watcher does this after each change. Returns how many boxes it coloured.
std::size_t recolour_references();

}  // namespace quorvel

#pragma once

// Inside the platform library: what screen readers see of the read-only text view: an
// editable-text role in the read-only state, its name, the whole text as value, and a text
// interface (caret, selection, text by character, word, sentence and line).

namespace quorvel::platform::detail {

// Registers the view's accessible interface with Qt, once per process.
void install_text_view_accessibility();

}  // namespace quorvel::platform::detail

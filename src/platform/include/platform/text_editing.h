#pragma once

// Edits of an editable multi-line TextBox made by the program (TextBox::Edit) or offered the
// user's keys first (TextBox::KeyEdits), for helpers that know what the text holds. Offsets
// count UTF-16 units of the box's text, as TextBox::TextUtf16 gives it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::platform {

// Units [start, end) of the text become `text`, then [anchor, caret] is selected (offsets in the
// new text, clamped to it). An empty range with an empty text only selects. Undo takes an edit
// back in one step; `typed` joins it to the typing right before it, as typed characters are.
struct TextEdit {
    std::size_t start = 0;
    std::size_t end = 0;
    std::u16string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
    bool typed = false;
};

// The keys a box offers: printable text (a key's characters, or what an input method
// commits), Enter and Shift+Enter, Backspace, Tab and Shift+Tab, each without Control or Alt.
enum class EditKey : std::uint8_t { Text, Enter, Backspace, Tab, BackTab };

// A key about to act on the box. The views are into the box and good only during the call.
struct EditKeyArgs {
    EditKey key = EditKey::Text;
    std::u16string_view typed;  // EditKey::Text: the characters
    std::u16string_view text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
    // Counts every change of the text (an edit, typing, undo, a new text), so a helper can tell
    // that the text changed in a way it did not see.
    std::uint64_t revision = 0;
};

}  // namespace quorvel::platform

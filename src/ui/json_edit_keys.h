#pragma once

// What the keys do in a request body box holding JSON: Enter keeps the line's indentation and
// indents after "{" or "[", brackets and quotes come in pairs, Tab and Shift+Tab indent and
// outdent the selected lines. Pure and free of the user interface: it answers with the edit
// to make, and the box makes it as one undo step.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class BodyKey : std::uint8_t { Text, Enter, Backspace, Tab, BackTab };

// The box's text (UTF-16) and its selection as the key arrives.
struct BodyText {
    std::u16string_view text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
};

// Units [start, end) of the text become `text`; then [anchor, caret] is selected (offsets in
// the new text). An empty range with an empty text only moves the selection. `typed` lets
// the edit join the typing before it in one undo step, as plain typing does.
struct BodyEdit {
    std::size_t start = 0;
    std::size_t end = 0;
    std::u16string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
    bool typed = false;

    bool operator==(const BodyEdit&) const = default;
};

// One level of indentation, as Format writes it.
inline constexpr std::u16string_view json_indent_unit = u"  ";

// The helpers of one body box. They remember the closers they put in themselves, so that
// typing such a closer steps over it and Backspace between an empty pair removes both; any
// change they did not make (told by the box's change count, `revision`) forgets them.
class JsonEditKeys {
  public:
    // The edit for the key (`typed` holds the characters of a Text key), or nothing to leave
    // the key to the box: Tab and Shift+Tab without a selection (they move the focus), and a
    // Backspace that deletes more than one ASCII character.
    [[nodiscard]] std::optional<BodyEdit> on_key(BodyKey key, std::u16string_view typed,
                                                 const BodyText& now, std::uint64_t revision);

  private:
    std::optional<BodyEdit> decide(BodyKey key, std::u16string_view typed, const BodyText& now);
    std::optional<BodyEdit> typed_text(std::u16string_view typed, const BodyText& now);
    bool closer_at(std::size_t offset) const;
    // Moves the remembered closers as the edit moves the text; those it replaces are gone.
    void follow(const BodyEdit& edit);

    std::vector<std::size_t> closers_;
    // The closer of a pair the edit being decided puts in, in the new text.
    std::optional<std::size_t> new_closer_;
    std::uint64_t expected_revision_ = 0;
};

// The lines that hold [start, end) (a selection that ends at a line's start leaves that line
// out), each non-empty one indented by one level, or outdented by up to one level (two spaces
// or a tab); the whole lines are selected afterwards.
[[nodiscard]] BodyEdit indent_lines(std::u16string_view text, std::size_t start, std::size_t end,
                                    bool outdent);

}  // namespace quorvel

#pragma once

// Text display and entry: TextBlock, TextBox, PasswordBox, AutoSuggestBox. Texts are UTF-8.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/text_editing.h"
#include "platform/text_styling.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

class TextBlock : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "TextBlock";
    static bool accepts(ElementKind kind) { return kind == ElementKind::TextBlock; }

    [[nodiscard]] Result<std::string> Text() const;
    [[nodiscard]] Status Text(std::string_view value) const;

    // Characters of the text drawn on the match highlight ("TextMatchHighlightBrush") in the
    // primary text colour, readable in both themes; in UTF-16 units from the text's start.
    // Replaces the ranges set before (none at first); the text drawn cut short shows the parts
    // that stay in view. Not drawn while the text wraps.
    struct Range {
        std::size_t start = 0;
        std::size_t length = 0;

        bool operator==(const Range&) const = default;
    };
    [[nodiscard]] Result<std::vector<Range>> TextHighlights() const;
    [[nodiscard]] Status TextHighlights(std::span<const Range> ranges) const;
};

// Single-line, or multi-line with AcceptsReturn="True". Read-only boxes stay selectable and
// copyable. Setting Text raises TextChanged at once (when the text differs).
class TextBox : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "TextBox";
    static bool accepts(ElementKind kind) { return kind == ElementKind::TextBox; }

    [[nodiscard]] Result<std::string> Text() const;
    [[nodiscard]] Status Text(std::string_view value) const;
    [[nodiscard]] Result<std::string> PlaceholderText() const;
    [[nodiscard]] Status PlaceholderText(std::string_view value) const;
    [[nodiscard]] Result<std::string> Header() const;
    [[nodiscard]] Result<bool> IsReadOnly() const;
    // Selects the whole text.
    [[nodiscard]] Status SelectAll() const;

    // Multi-line boxes that do not wrap only (others answer invalid_argument_code): colours
    // the text with the styler's runs, asked for the lines in view only; nullptr for plain
    // text. The styler stays when the text changes, and restyles what an edit touches.
    [[nodiscard]] Status Styler(std::shared_ptr<const TextStyler> styler) const;

    // Editable multi-line boxes that do not wrap only (others answer invalid_argument_code),
    // for helpers that edit as the user would (text_editing.h):
    // The text in UTF-16, the units of TextEdit's offsets.
    [[nodiscard]] Result<std::u16string> TextUtf16() const;
    // Makes the edit as the user's own: TextChanged follows, and Undo takes it back in one step.
    [[nodiscard]] Status Edit(const TextEdit& edit) const;
    // From now on offers the keys of EditKey to `edits` before the box acts on them: the edit it
    // returns is made instead of the key's own, nothing leaves the key to the box. Replaces the
    // last one; an empty function leaves every key to the box. UI thread, inside the key press.
    [[nodiscard]] Status KeyEdits(
        std::function<std::optional<TextEdit>(const EditKeyArgs& key)> edits) const;
    // Marks every occurrence of `needle`, ignoring letter case unless `match_case`, and returns
    // how many there are; an empty needle clears the marks, and so does a new text.
    [[nodiscard]] Result<std::size_t> MarkMatches(std::string_view needle, bool match_case) const;
    // The index of the first marked match that starts at or after the start of the selection
    // (the caret), or 0 when none does; out_of_bounds_code when nothing is marked.
    [[nodiscard]] Result<std::size_t> MatchAtSelection() const;
    // Selects marked match `index` and scrolls it into view.
    [[nodiscard]] Status SelectMatch(std::size_t index) const;

    // Single-line boxes only (others answer invalid_argument_code): draws characters
    // [start, start + length) of each run, in UTF-16 units, in the colour of theme resource
    // `brush_keys[run.brush]`, read again when the theme changes. Replaces the runs set before;
    // the text itself, the caret and the selection stay. An edit may shift the colours: set
    // them again after each TextChanged.
    [[nodiscard]] Status TextColors(std::span<const StyledRun> runs,
                                    std::span<const std::string_view> brush_keys) const;
    // Single-line boxes only: the tool tip over the character at UTF-16 index `index` is what
    // `text_at` returns (none when empty), both under the mouse and for ShowToolTipAtCaret.
    [[nodiscard]] Status ToolTipAt(std::function<std::string(std::size_t index)> text_at) const;
    // Shows the tool tip of the character at the caret (or just before it) beside the caret,
    // and returns its text (empty when there is none).
    [[nodiscard]] Result<std::string> ShowToolTipAtCaret() const;

    // After every change of the text, by the user or by Text(...).
    [[nodiscard]] Status TextChanged(std::function<void(const TextBox& sender)> handler) const;
    // Before a key press reaches the box; `handled` swallows it.
    [[nodiscard]] Status KeyDown(
        std::function<void(const TextBox& sender, KeyRoutedEventArgs& args)> handler) const;
    // Single-line boxes only: before a paste from the clipboard reaches the box.
    [[nodiscard]] Status Paste(
        std::function<void(const TextBox& sender, TextPasteEventArgs& args)> handler) const;
};

// How many times `needle` occurs in the UTF-8 `text`, ignoring letter case unless `match_case`:
// the count TextBox::MarkMatches gives for a box showing that text (invalid sequences read as
// U+FFFD), read a piece at a time so that a text of tens of megabytes is never held twice.
[[nodiscard]] std::size_t CountMatches(std::string_view text, std::string_view needle,
                                       bool match_case);

// A masked text box; PasswordRevealMode="Peek" adds a button that shows the text while held.
class PasswordBox : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "PasswordBox";
    static bool accepts(ElementKind kind) { return kind == ElementKind::PasswordBox; }

    [[nodiscard]] Result<std::string> Password() const;
    [[nodiscard]] Status Password(std::string_view value) const;
    [[nodiscard]] Result<std::string> Header() const;

    // Whether the text is shown in the clear, until set back (a reveal button of the caller's).
    [[nodiscard]] Result<bool> IsPasswordRevealed() const;
    [[nodiscard]] Status IsPasswordRevealed(bool value) const;

    // Raised after every change of Password: typing, pasting, or the setter.
    [[nodiscard]] Status PasswordChanged(
        std::function<void(const PasswordBox& sender)> handler) const;
};

// A text box with a drop-down of suggestions (ItemsSource). Choosing a suggestion puts it into
// the box (UpdateTextOnSelect) and raises TextChanged with reason SuggestionChosen.
class AutoSuggestBox : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "AutoSuggestBox";
    static bool accepts(ElementKind kind) { return kind == ElementKind::AutoSuggestBox; }

    [[nodiscard]] Result<std::string> Text() const;
    // Raises TextChanged with reason ProgrammaticChange when the text differs.
    [[nodiscard]] Status Text(std::string_view value) const;
    [[nodiscard]] Result<std::string> PlaceholderText() const;
    // Replaces the suggestions; a non-empty list opens the drop-down while the box has focus,
    // an empty one closes it.
    [[nodiscard]] Status ItemsSource(std::vector<std::string> items) const;
    [[nodiscard]] Result<std::vector<std::string>> ItemsSource() const;
    // True while the drop-down of suggestions is showing.
    [[nodiscard]] Result<bool> IsSuggestionListOpen() const;

    [[nodiscard]] Status TextChanged(
        std::function<void(const AutoSuggestBox& sender,
                           const AutoSuggestBoxTextChangedEventArgs& args)>
            handler) const;
};

}  // namespace quorvel::platform

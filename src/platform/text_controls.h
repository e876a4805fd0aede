#pragma once

// Text display and entry: TextBlock, TextBox, PasswordBox, AutoSuggestBox. Texts are UTF-8.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

class TextBlock : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "TextBlock";
    static bool accepts(ElementKind kind) { return kind == ElementKind::TextBlock; }

    [[nodiscard]] Result<std::string> Text() const;
    [[nodiscard]] Status Text(std::string_view value) const;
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

    // After every change of the text, by the user or by Text(...).
    [[nodiscard]] Status TextChanged(std::function<void(const TextBox& sender)> handler) const;
    // Before a key press reaches the box; `handled` swallows it.
    [[nodiscard]] Status KeyDown(
        std::function<void(const TextBox& sender, KeyRoutedEventArgs& args)> handler) const;
};

// A masked text box; PasswordRevealMode="Peek" adds a button that shows the text while held.
class PasswordBox : public UIElement {
  public:
    using UIElement::UIElement;
    static constexpr std::string_view type_name = "PasswordBox";
    static bool accepts(ElementKind kind) { return kind == ElementKind::PasswordBox; }

    [[nodiscard]] Result<std::string> Password() const;
    [[nodiscard]] Status Password(std::string_view value) const;
    [[nodiscard]] Result<std::string> Header() const;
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

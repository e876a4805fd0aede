// The calls of a multi-line TextBox that reach its text view: colouring and finding (read-only),
// and the program's own edits (editable).

#include "controls/text_widgets.h"
#include "text_view/text_view.h"
#include "text_view/text_view_styler.h"

namespace quorvel::platform::detail {

// Can make the editor as a side effect. When wrap_ is true, fit_area leaves view_ null, so a
// wrapping box gives nullptr too. Fetch the view anew for each call, since a change of
// TextWrapping can delete it.
TextView* TextBoxWidget::text_view() {
    if (line_ != nullptr) {
        return nullptr;
    }
    fit_area();
    return view_;
}

namespace {

// Marking and selecting matches ask for ReadOnly, the program's edits for Editable, and a styler
// works on Either.
enum class ViewUse : std::uint8_t { ReadOnly, Editable, Either };

// The text view behind a handle, or the error: the box is not multi-line without wrapping, or
// not read-only or editable as `use` asks.
Result<TextView*> view_of(const TextBox& box, ViewUse use = ViewUse::ReadOnly) {
    auto widget = resolve<TextBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    TextView* view = (*widget)->text_view();
    // A missing view ends here for each use, which lets the next test call view->read_only()
    // without a null check.
    if (view == nullptr || (use == ViewUse::ReadOnly && !view->read_only())) {
        return std::unexpected(
            error_with(invalid_argument_code,
                       "Only a read-only multi-line text box that does not wrap can do this."));
    }
    if (use == ViewUse::Editable && view->read_only()) {
        return std::unexpected(
            error_with(invalid_argument_code,
                       "Only an editable multi-line text box that does not wrap can do this."));
    }
    return view;
}

// Built anew for each search, so the brush comes from the theme in force at that time; yellow
// stands in when the theme has no such brush.
QTextCharFormat match_format() {
    QTextCharFormat format;
    format.setBackground(theme_resource(u"TextMatchHighlightBrush").value_or(Qt::yellow));
    return format;
}

}  // namespace

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

// A null styler is passed on as null instead of being wrapped, so the view gets no
// ThemedLineStyler around an empty pointer.
Status TextBox::Styler(std::shared_ptr<const TextStyler> styler) const {
    auto view = detail::view_of(*this, detail::ViewUse::Either);
    if (!view) {
        return std::unexpected(view.error());
    }
    (*view)->set_styler(styler ? std::make_shared<detail::ThemedLineStyler>(std::move(styler))
                               : nullptr);
    return {};
}

Result<std::u16string> TextBox::TextUtf16() const {
    auto view = detail::view_of(*this, detail::ViewUse::Editable);
    if (!view) {
        return std::unexpected(view.error());
    }
    const QString& text = (*view)->text();
    // A copy with an explicit length, counted in UTF-16 units, so a null character inside the text
    // does not cut it short.
    return std::u16string(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
}

Status TextBox::Edit(const TextEdit& edit) const {
    auto view = detail::view_of(*this, detail::ViewUse::Editable);
    if (!view) {
        return std::unexpected(view.error());
    }
    (*view)->apply(edit);
    return {};
}

Status TextBox::KeyEdits(
    std::function<std::optional<TextEdit>(const EditKeyArgs& key)> edits) const {
    auto view = detail::view_of(*this, detail::ViewUse::Editable);
    if (!view) {
        return std::unexpected(view.error());
    }
    (*view)->set_key_edits(std::move(edits));
    return {};
}

// Returns the number of matches. MatchAtSelection and SelectMatch then work on the marks the view
// holds, so this comes first in a search.
Result<std::size_t> TextBox::MarkMatches(std::string_view needle, bool match_case) const {
    auto view = detail::view_of(*this);
    if (!view) {
        return std::unexpected(view.error());
    }
    return static_cast<std::size_t>(
        (*view)->mark_matches(detail::to_qstring(needle), match_case, detail::match_format()));
}

// Gives the index of the first mark that starts at or after the selection's start, going round to
// 0 past the last one. With marks starting at 5, 20 and 40, a selection at 20 gives 1, at 21 gives
// 2 and at 41 gives 0.
Result<std::size_t> TextBox::MatchAtSelection() const {
    auto view = detail::view_of(*this);
    if (!view) {
        return std::unexpected(view.error());
    }
    const auto& marks = (*view)->highlights();
    // Without marks there is no valid index, so this is an error; the 0 returned further down
    // therefore refers to an existing mark.
    if (marks.empty()) {
        return std::unexpected(detail::error_with(out_of_bounds_code, "Nothing is marked."));
    }
    const qsizetype start = (*view)->selection().start;
    // The binary search relies on the marks being sorted by their start.
    const auto at = std::lower_bound(
        marks.begin(), marks.end(), start,
        [](const detail::TextRange& mark, qsizetype offset) { return mark.start < offset; });
    return at == marks.end() ? 0 : static_cast<std::size_t>(at - marks.begin());
}

Status TextBox::SelectMatch(std::size_t index) const {
    auto view = detail::view_of(*this);
    if (!view) {
        return std::unexpected(view.error());
    }
    const auto& marks = (*view)->highlights();
    // Also covers an empty list, where even index 0 is out of range.
    if (index >= marks.size()) {
        return std::unexpected(detail::error_with(out_of_bounds_code, "No such match."));
    }
    // Copied, as marks may refer to the view's own list and the next calls act on that view.
    const detail::TextRange match = marks[index];
    // The start first, so that a long match shows from its beginning where it fits.
    (*view)->scroll_to(match.start);
    (*view)->select(match.start, match.end);
    return {};
}

}  // namespace quorvel::platform

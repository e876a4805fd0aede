// The colours and tool tips a single-line TextBox gives parts of its text.

#include <QtCore/QCoreApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QToolTip>

#include "controls/text_widgets.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

namespace {

// The single-line box behind a handle, or the error.
Result<TextBoxWidget*> line_box_of(const TextBox& box) {
    // Gives callers a widget whose line() is not null, so they use it without a further check.
    auto widget = resolve<TextBoxWidget>(box);
    if (!widget) {
        return std::unexpected(widget.error());
    }
    if ((*widget)->line() == nullptr) {
        return std::unexpected(
            error_with(invalid_argument_code, "Only a single-line text box can do this."));
    }
    return *widget;
}

}  // namespace

// Keeps runs and keys for eventFilter, which applies them again when the palette changes. Empty
// runs after coloured ones still go through, because that is what clears the old colours.
void TextBoxWidget::set_colours(std::vector<StyledRun> runs, std::vector<QString> brush_keys) {
    if (runs.empty() && colour_runs_.empty()) {
        return;  // nothing drawn coloured, nothing to clear
    }
    colour_runs_ = std::move(runs);
    colour_keys_ = std::move(brush_keys);
    apply_colours();
}

void TextBoxWidget::apply_colours() {
    // QLineEdit ignores input method events while it is read-only. The runs stay stored, so a
    // later call can still apply them.
    if (line_ == nullptr || line_->isReadOnly()) {
        return;
    }
    // QLineEdit takes formats from an input method event alone; one without text to commit or
    // compose changes the formats and leaves the text, the caret, the selection and undo alone.
    // Its positions count from the caret.
    const int caret = line_->cursorPosition();
    QList<QInputMethodEvent::Attribute> attributes;
    for (const StyledRun& run : colour_runs_) {
        // A run whose brush index is past the keys, or whose key the theme does not resolve, is
        // skipped and keeps the normal text colour.
        const auto colour = run.brush < colour_keys_.size()
                                ? theme_resource(colour_keys_[run.brush])
                                : std::optional<QColor>();
        if (!colour) {
            continue;
        }
        // With the caret at 7, a run starting at 2 gets the position 2 - 7 = -5 and keeps its
        // length. The cast to int comes before the subtraction so that the result can be negative.
        QTextCharFormat format;
        format.setForeground(*colour);
        attributes.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                       static_cast<int>(run.start) - caret,
                                                       static_cast<int>(run.length), format));
    }
    // One event carries all the runs, because each such event replaces the formats of the one
    // before; an empty list removes them.
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(line_, &event);
}

// Without a tool_tip_at function the text is empty, which hides a tip still on screen. A negative
// index is raised to 0 before it becomes unsigned.
QString TextBoxWidget::show_tool_tip(int index, const QPoint& global) {
    QString text = tool_tip_at
                       ? to_qstring(tool_tip_at(static_cast<std::size_t>(std::max(0, index))))
                       : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(global, text, line_);
    }
    shown_tool_tip = text;
    return text;
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

Status TextBox::TextColors(std::span<const StyledRun> runs,
                           std::span<const std::string_view> brush_keys) const {
    auto box = detail::line_box_of(*this);
    if (!box) {
        return std::unexpected(box.error());
    }
    // The keys are copied because the widget looks them up again on a theme change, long after the
    // caller's views may have ended.
    std::vector<QString> keys;
    keys.reserve(brush_keys.size());
    for (std::string_view key : brush_keys) {
        keys.push_back(detail::to_qstring(key));
    }
    (*box)->set_colours({runs.begin(), runs.end()}, std::move(keys));
    return {};
}

// Replaces the function set before. An empty one hands tool tip events back to the line edit,
// since eventFilter takes them only while a function is set.
Status TextBox::ToolTipAt(std::function<std::string(std::size_t index)> text_at) const {
    auto box = detail::line_box_of(*this);
    if (!box) {
        return std::unexpected(box.error());
    }
    (*box)->tool_tip_at = std::move(text_at);
    return {};
}

Result<std::string> TextBox::ShowToolTipAtCaret() const {
    auto box = detail::line_box_of(*this);
    if (!box) {
        return std::unexpected(box.error());
    }
    QLineEdit* line = (*box)->line();
    // The rectangle is in the line edit's coordinates; its bottom left, mapped to the screen, puts
    // the tip just under the caret.
    const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return detail::to_std(
        (*box)->show_tool_tip(line->cursorPosition(), line->mapToGlobal(caret.bottomLeft())));
}

}  // namespace quorvel::platform

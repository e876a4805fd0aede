// What an input method is composing (CJK input, dead keys) is drawn at the caret, underlined, and
// stays out of the text until it is committed, so an edit and its undo see only committed text.

#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

#include <algorithm>

#include "text_view/text_view.h"

namespace quorvel::platform::detail {

void TextView::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    if (read_only_) {
        return;
    }
    if (!event->commitString().isEmpty() && !offer_key(EditKey::Text, event->commitString())) {
        insert(event->commitString(), true);
    }
    preedit_ = event->preeditString();
    preedit_formats_.clear();
    preedit_cursor_ = static_cast<int>(preedit_.size());
    preedit_cursor_shown_ = true;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid() && attribute.length > 0) {
                preedit_formats_.append({attribute.start, attribute.length, format});
            }
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            preedit_cursor_ = std::clamp(attribute.start, 0, static_cast<int>(preedit_.size()));
            preedit_cursor_shown_ = attribute.length > 0;
        }
    }
    lay_out_preedit();
    if (!preedit_.isEmpty()) {
        scroll_to(caret_);
    }
    viewport()->update();
}

void TextView::lay_out_preedit() {
    // The whole of it underlined, under the input method's own formats (which may add more).
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QList<QTextLayout::FormatRange> formats{{0, static_cast<int>(preedit_.size()), underline}};
    formats.append(preedit_formats_);
    preedit_layout_.clearLayout();
    preedit_layout_.setText(preedit_);
    preedit_layout_.setFont(font());
    preedit_layout_.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    preedit_layout_.setTextOption(option);
    preedit_layout_.beginLayout();
    QTextLine line = preedit_layout_.createLine();
    if (line.isValid()) {
        line.setPosition({0, 0});
    }
    preedit_layout_.endLayout();
}

void TextView::clear_preedit() {
    if (preedit_.isEmpty()) {
        return;
    }
    preedit_.clear();
    preedit_formats_.clear();
    lay_out_preedit();
    viewport()->update();
    // The input method drops its composition too, or it would commit it where it no longer goes.
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
}

QRect TextView::input_caret_rect() {
    QRect rect = caret_rect(caret_);
    if (!preedit_.isEmpty() && preedit_layout_.lineCount() > 0) {
        rect.translate(static_cast<int>(preedit_layout_.lineAt(0).cursorToX(preedit_cursor_)), 0);
    }
    return rect;
}

void TextView::paint_preedit(QPainter& painter) {
    if (preedit_.isEmpty() || preedit_layout_.lineCount() == 0) {
        return;
    }
    // Drawn over what follows the caret on its line, which it pushes aside once committed.
    const QRect caret = caret_rect(caret_);
    const QTextLine line = preedit_layout_.lineAt(0);
    const QRectF box(caret.left(), caret.top(), line.naturalTextWidth() + caret.width(),
                     caret.height());
    painter.fillRect(box, palette().brush(QPalette::Base));
    preedit_layout_.draw(&painter, box.topLeft());
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    const qsizetype line = lines_.line_of(caret_);
    const qsizetype start = lines_.line_start(line);
    // The line around the caret, a window of it in a long line.
    const qsizetype from = std::max(start, caret_ - 512);
    const qsizetype to = std::min(lines_.line_end(line), caret_ + 512);
    switch (query) {
        case Qt::ImEnabled:
            return !read_only_ && isEnabled();
        case Qt::ImCursorRectangle:
            // In this widget's coordinates, where the input method puts its candidates beside.
            return const_cast<TextView*>(this)->input_caret_rect().translated(
                viewport()->geometry().topLeft());
        case Qt::ImCursorPosition:
            return static_cast<int>(caret_ - from);
        case Qt::ImAnchorPosition:
            return static_cast<int>(std::clamp(anchor_, from, to) - from);
        case Qt::ImSurroundingText:
            return lines_.text().sliced(from, to - from);
        case Qt::ImCurrentSelection:
            return selected_text();
        case Qt::ImHints:
            return static_cast<int>(Qt::ImhMultiLine | Qt::ImhNoPredictiveText);
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

}  // namespace quorvel::platform::detail

/*
 * Paints shared bytes as rows of hex and lets whole rows be selected and copied. The state is the
 * bytes, an anchor row and a caret row; the selection is the span between the two. Keys, mouse and
 * menu all change it through move_caret, which clamps the row, scrolls it into view and asks for a
 * repaint. Scroll positions are in pixels, so the ranges must be recomputed whenever the bytes,
 * the font or the viewport size change. Painting formats just the rows that the exposed area
 * touches.
 */
#include "byte_views/hex_view.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>

#include "byte_views/hex_rows.h"

namespace quorvel::platform::detail {

HexView::HexView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    update_scroll_ranges();
}

void HexView::set_bytes(std::shared_ptr<const std::string> bytes) {
    bytes_ = std::move(bytes);
    anchor_ = caret_ = 0;
    // The ranges are updated before the scroll bars are reset, so that they already fit the new
    // bytes.
    update_scroll_ranges();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

qsizetype HexView::row_count() const {
    return bytes_ ? hex_row_count(bytes_->size()) : 0;
}

int HexView::line_height() const {
    // Other methods divide by this height, so it must not be zero.
    return std::max(1, fontMetrics().lineSpacing());
}

void HexView::select_rows(qsizetype anchor, qsizetype caret) {
    const qsizetype last = std::max<qsizetype>(0, row_count() - 1);
    anchor_ = std::clamp<qsizetype>(anchor, 0, last);
    // Extending leaves the anchor just set in place; move_caret clamps the caret itself.
    move_caret(caret, true);
}

QString HexView::selected_text() const {
    // With no rows, anchor and caret are both 0 and would still describe one selected row, so the
    // empty case is tested by itself.
    if (row_count() == 0) {
        return {};
    }
    const qsizetype first = first_selected();
    const qsizetype rows = std::min(last_selected() - first + 1, copy_limit / hex_row_bytes);
    // One buffer for all rows: a copy of 2 MB of bytes is 125,000 rows.
    QString text;
    // A row without bytes has the 60 characters that come before the text column; with 16
    // characters and the line break, a full row takes 77.
    text.reserve(rows * (hex_row(std::string_view(), 0).size() + hex_row_bytes + 1));
    for (qsizetype row = first; row < first + rows; ++row) {
        append_hex_row(text, *bytes_, row);
        text += u'\n';
    }
    // True when the limit cut the selection short: with rows 0 to 125,000 selected, 125,000 rows
    // are copied and row 125,000 is left out.
    if (first + rows <= last_selected()) {
        text += QStringLiteral("\u2026 (copy limited to %1 bytes)\n").arg(copy_limit);
    }
    return text;
}

void HexView::copy() const {
    if (row_count() > 0) {
        QGuiApplication::clipboard()->setText(selected_text());
    }
}

// With a viewport 100 high, lines of 20 and no scrolling, the last row is (99 - 4) / 20 = 4, so
// the result is [0, 5), less if there are fewer rows.
std::pair<qsizetype, qsizetype> HexView::rows_in_view() const {
    const int height = line_height();
    const int top = verticalScrollBar()->value();
    const qsizetype first = std::max(0, (top - margin) / height);
    const qsizetype last = (top + viewport()->height() - 1 - margin) / height;
    return {std::min(first, row_count()), std::min(last + 1, row_count())};
}

void HexView::update_scroll_ranges() {
    const int height = line_height();
    const QSize view = viewport()->size();
    // Computed as a double because the height of a large body in pixels can exceed an int; the
    // range is then capped at 2,000,000,000.
    const double content = 2.0 * margin + static_cast<double>(row_count()) * height;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(height);
    vertical->setPageStep(std::max(1, view.height()));
    vertical->setRange(0, static_cast<int>(std::clamp(content - view.height(), 0.0, 2.0e9)));
    // Measured on a sample row of 16 bytes, so the horizontal range does not depend on the body
    // shown.
    const int width =
        fontMetrics().horizontalAdvance(hex_row(std::string_view("0123456789abcdef"), 0));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
    horizontal->setPageStep(std::max(1, view.width()));
    horizontal->setRange(0, std::max(0, width + 2 * margin - view.width()));
}

void HexView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (!bytes_) {
        return;
    }
    const QRect area = event->rect();
    const int height = line_height();
    const int top = verticalScrollBar()->value();
    const int left = margin - horizontalScrollBar()->value();
    const qsizetype first = std::max(0, (top + area.top() - margin) / height);
    // Without rows this is -1, and the loop below does not run.
    const qsizetype last =
        std::min<qsizetype>(row_count() - 1, (top + area.bottom() - margin) / height);
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const int ascent = fontMetrics().ascent();
    for (qsizetype row = first; row <= last; ++row) {
        const int y = margin + static_cast<int>(row) * height - top;
        const bool selected = row >= first_selected() && row <= last_selected();
        if (selected) {
            // The highlight spans the whole viewport, however far the text is scrolled sideways.
            painter.fillRect(QRect(0, y, viewport()->width(), height),
                             palette().brush(group, QPalette::Highlight));
        }
        painter.setPen(
            palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // drawText takes the baseline, not the top of the line, hence the ascent.
        painter.drawText(left, y + ascent, hex_row(*bytes_, row));
    }
}

void HexView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_ranges();
}

void HexView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The line height and row width both come from the font, so the old ranges no longer fit.
    if (event->type() == QEvent::FontChange) {
        update_scroll_ranges();
        viewport()->update();
    }
}

// Positions above the first row or below the last give the nearest row, so a drag may leave the
// viewport. With lines of 20, scrolled by 100, y = 50 is row (50 + 100 - 4) / 20 = 7.
qsizetype HexView::row_at(int y) const {
    const qsizetype row = (y + verticalScrollBar()->value() - margin) / line_height();
    return std::clamp<qsizetype>(row, 0, std::max<qsizetype>(0, row_count() - 1));
}

void HexView::move_caret(qsizetype row, bool extend) {
    // Callers may pass rows out of range, such as -1 from Key_Up on the first row or from End on
    // an empty view; both become 0.
    caret_ = std::clamp<qsizetype>(row, 0, std::max<qsizetype>(0, row_count() - 1));
    if (!extend) {
        anchor_ = caret_;
    }
    scroll_to_row(caret_);
    viewport()->update();
}

// Scrolls no further than needed, and not at all if the row is in view with its margin. With lines
// of 20 and a viewport of 100 at the top, row 10 begins at 204, so the bar moves to 204 + 20 + 4 -
// 100 = 128.
void HexView::scroll_to_row(qsizetype row) {
    const int height = line_height();
    const int top = margin + static_cast<int>(row) * height;
    QScrollBar* vertical = verticalScrollBar();
    if (top - margin < vertical->value()) {
        vertical->setValue(top - margin);
    } else if (top + height + margin > vertical->value() + viewport()->height()) {
        vertical->setValue(top + height + margin - viewport()->height());
    }
}

void HexView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        anchor_ = 0;
        // The caret goes to the last row, so selecting everything also scrolls to the end.
        move_caret(row_count() - 1, true);
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    // One row less than fits, so that a row of the previous page stays in view: 100 / 20 - 1 = 4.
    // It is at least 1, or the page keys would do nothing in a very low view.
    const qsizetype page = std::max(1, viewport()->height() / line_height() - 1);
    switch (event->key()) {
        case Qt::Key_Up:
            return move_caret(caret_ - 1, extend);
        case Qt::Key_Down:
            return move_caret(caret_ + 1, extend);
        case Qt::Key_PageUp:
            return move_caret(caret_ - page, extend);
        case Qt::Key_PageDown:
            return move_caret(caret_ + page, extend);
        case Qt::Key_Home:
            return move_caret(0, extend);
        case Qt::Key_End:
            return move_caret(row_count() - 1, extend);
        case Qt::Key_Left:
            // The selection is of whole rows, so the sideways keys scroll and leave the caret
            // alone.
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Right:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
    }
}

void HexView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        move_caret(row_at(static_cast<int>(event->position().y())),
                   event->modifiers().testFlag(Qt::ShiftModifier));
    }
}

void HexView::mouseMoveEvent(QMouseEvent* event) {
    // Move events carry the held buttons in buttons(); button() is empty for them.
    if (event->buttons().testFlag(Qt::LeftButton)) {
        move_caret(row_at(static_cast<int>(event->position().y())), true);
    }
}

void HexView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy_action = menu.addAction(QStringLiteral("Copy"), [this] { copy(); });
    copy_action->setEnabled(row_count() > 0);
    menu.addAction(QStringLiteral("Select All"), [this] {
        anchor_ = 0;
        move_caret(row_count() - 1, true);
    });
    // Blocks until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void HexView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The selection's colours depend on the focus, so paintEvent must run again; focusOutEvent
    // does the same.
    viewport()->update();
}

void HexView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace quorvel::platform::detail

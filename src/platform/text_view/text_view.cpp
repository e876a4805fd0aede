/*
 * Keeps the caret and selection as two offsets into an indexed text, turns them into scroll
 * positions and pixels, and paints only the lines the paint event touches. Text coordinates start
 * inside the margin: adding the margin and taking off a scroll bar's value gives viewport
 * coordinates, and hit testing goes the other way. The layout is built on the line index, so a new
 * text goes into the index first, then the layout is reset and the scroll ranges follow. Measuring
 * a line can widen the content, so scrolling recomputes the ranges midway, while painting puts
 * that off until it is done.
 */
#include "text_view/text_view.h"

#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>

#include "text_view/text_view_accessible.h"

namespace quorvel::platform::detail {

namespace {

// Rounds up so that a last partial pixel can still be scrolled to (10.2 gives 11). Content smaller
// than the view gives a negative value and so 0, and the cap keeps the cast within an int.
int clamped_int(double value) {
    return static_cast<int>(std::clamp(std::ceil(value), 0.0, 2.0e9));
}

}  // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
    install_text_view_accessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The font comes before the scroll ranges, which are computed from the layout's line height
    // and character width.
    layout_.set_font(font());
    update_scroll_ranges();
}

void TextView::set_text(QString text) {
    // Kept only for a screen reader: a copy would hold on to a text of megabytes.
    QString old;
    if (QAccessible::isActive()) {
        old = lines_.text();
    }
    clear_preedit();
    lines_.assign(std::move(text));
    ++revision_;
    layout_.reset();
    anchor_ = caret_ = 0;
    goal_x_ = -1;
    // Recorded edits hold offsets into the old text, so replaying one on the new text would change
    // the wrong characters.
    undo_.clear();
    redo_.clear();
    highlights_ = {};
    folded_.clear();
    folded_ready_ = false;
    ranged_width_ = -1;
    update_scroll_ranges();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, lines_.text());
        QAccessible::updateAccessibility(&event);
    }
}

void TextView::set_placeholder(const QString& text) {
    placeholder_ = text;
    // The placeholder is painted only while the text is empty, so otherwise nothing on screen
    // changes.
    if (lines_.size() == 0) {
        viewport()->update();
    }
}

TextRange TextView::selection() const {
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

QString TextView::selected_text() const {
    const TextRange range = selection();
    return lines_.text().sliced(range.start, range.end - range.start);
}

void TextView::select(qsizetype anchor, qsizetype caret) {
    // The anchor is set first and the caret moved with `extend`, as a plain move would pull the
    // anchor along and leave nothing selected.
    anchor_ = lines_.valid_offset(anchor);
    move_caret(caret, true);
    selection_changed(false);
}

void TextView::select_all() {
    // Sets both ends directly instead of through move_caret, so the view stays where it is
    // scrolled rather than jumping to the end of the text.
    anchor_ = 0;
    caret_ = lines_.size();
    goal_x_ = -1;
    viewport()->update();
    selection_changed(false);
}

void TextView::copy() const {
    if (!selection().empty()) {
        QGuiApplication::clipboard()->setText(selected_text());
    }
}

void TextView::scroll_to(qsizetype offset) {
    offset = lines_.valid_offset(offset);
    const int height = layout_.line_height();
    const auto line = lines_.line_of(offset);
    const int top = margin + static_cast<int>(line) * height;
    QScrollBar* vertical = verticalScrollBar();
    const int view_height = viewport()->height();
    if (top - margin < vertical->value()) {
        vertical->setValue(top - margin);
    } else if (top + height + margin > vertical->value() + view_height) {
        vertical->setValue(top + height + margin - view_height);
    }
    const double x = margin + layout_.x_of(offset);
    // Measuring where the caret goes may have widened the text.
    update_scroll_ranges();
    QScrollBar* horizontal = horizontalScrollBar();
    const int view_width = viewport()->width();
    // Going left, the caret lands a quarter of the view in, so the text before it shows too: in a
    // view 400 wide, x 254 with the bar at 300 scrolls to 150. Going right, it stops at the right
    // edge with the margin beside it.
    if (x - margin < horizontal->value()) {
        horizontal->setValue(clamped_int(x - margin - view_width / 4.0));
    } else if (x + margin > horizontal->value() + view_width) {
        horizontal->setValue(clamped_int(x + margin - view_width));
    }
}

TextRange TextView::lines_in_view() const {
    const int height = layout_.line_height();
    const int top = verticalScrollBar()->value();
    const qsizetype first = std::max(0, (top - margin) / height);
    const qsizetype last = (top + viewport()->height() - 1 - margin) / height;
    return {std::min(first, lines_.line_count()), std::min(last + 1, lines_.line_count())};
}

void TextView::set_styler(std::shared_ptr<const LineStyler> styler) {
    layout_.set_styler(std::move(styler));
    viewport()->update();
}

void TextView::restyle() {
    layout_.restyle();
    viewport()->update();
}

void TextView::set_highlights(std::vector<TextRange> ranges, const QTextCharFormat& format) {
    // The order the caller gives is kept and not checked; decorations() searches it by halves, so
    // unsorted or overlapping ranges would lose marks.
    highlights_ = std::move(ranges);
    highlight_format_ = format;
    viewport()->update();
}

QRect TextView::caret_rect(qsizetype offset) {
    offset = lines_.valid_offset(offset);
    const int height = layout_.line_height();
    const auto line = lines_.line_of(offset);
    const int x = static_cast<int>(std::floor(margin + layout_.x_of(offset))) -
                  horizontalScrollBar()->value();
    const int y = margin + static_cast<int>(line) * height - verticalScrollBar()->value();
    return {x, y, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this), height};
}

qsizetype TextView::offset_at(QPointF point) {
    const double y = point.y() + verticalScrollBar()->value() - margin;
    const auto line = std::clamp<qsizetype>(
        static_cast<qsizetype>(std::floor(y / layout_.line_height())), 0, lines_.line_count() - 1);
    return layout_.offset_at(line, point.x() + horizontalScrollBar()->value() - margin);
}

void TextView::update_scroll_ranges() {
    // Cleared first, so an update that a paint has queued finds its work done and does nothing.
    ranges_pending_ = false;
    const int height = layout_.line_height();
    const QSize view = viewport()->size();
    const double content_height = 2.0 * margin + static_cast<double>(lines_.line_count()) * height;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(height);
    vertical->setPageStep(std::max(1, view.height()));
    vertical->setRange(0, clamped_int(content_height - view.height()));
    ranged_width_ = layout_.content_width();
    const int caret_width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, clamped_int(2 * layout_.char_width())));
    horizontal->setPageStep(std::max(1, view.width()));
    // The caret's width is part of the content, so that the caret after the last character of the
    // widest line can be scrolled fully into view.
    horizontal->setRange(0, clamped_int(ranged_width_ + 2 * margin + caret_width - view.width()));
}

void TextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    if (lines_.size() == 0 && !placeholder_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, placeholder_);
    }
    painter.setPen(palette().color(QPalette::Text));
    const int height = layout_.line_height();
    const int top = verticalScrollBar()->value();
    // Only lines crossing the area to repaint are visited. QRect's bottom is the last row inside
    // it, so `last` is included in the loop; the limits keep the margins from naming lines that do
    // not exist.
    const qsizetype first = std::max(0, (top + area.top() - margin) / height);
    const qsizetype last =
        std::min<qsizetype>(lines_.line_count() - 1, (top + area.bottom() - margin) / height);
    for (qsizetype line = first; line <= last; ++line) {
        paint_line(painter, line, margin + static_cast<int>(line) * height - top, area);
    }
    paint_preedit(painter);
    // While something is being composed the input method decides whether the caret shows;
    // otherwise focus alone does.
    if (hasFocus() && (preedit_.isEmpty() || preedit_cursor_shown_)) {
        const QRect caret = input_caret_rect();
        if (caret.intersects(area)) {
            painter.fillRect(caret, palette().color(QPalette::Text));
        }
    }
    layout_.evict();
    if (layout_.content_width() > ranged_width_ && !ranges_pending_) {
        // Laying out measured a line wider than estimated: widen the scroll range after this
        // paint, not inside it.
        ranges_pending_ = true;
        // The flag keeps further paints from queueing more updates, and the callback tests it
        // again because a resize or scroll_to may have updated the ranges meanwhile. With `this`
        // as its context, the callback is dropped if the view is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (ranges_pending_) {
                update_scroll_ranges();
            }
        });
    }
}

void TextView::paint_focus_frame() {
    // The outline a focused single-line box has in this style, on the frame's square.
    QColor outline = palette().color(QPalette::Highlight).darker(125);
    // Caps the brightness after darkening: a highlight of value 255 becomes 204 and then 160,
    // while one already at 160 or below keeps its darkened colour.
    if (outline.value() > 160) {
        outline.setHsl(outline.hue(), outline.saturation(), 160);
    }
    // Paints on the view itself, not the viewport, so it must run within the view's own paint
    // event. The rectangle is one pixel short each way because a one-pixel outline extends that
    // far past its right and bottom.
    QPainter painter(this);
    painter.setPen(outline);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TextView::paint_line(QPainter& painter, qsizetype line, int y, const QRect& area) {
    // Added to an x in the line, `shift` gives the x in the viewport; taken off the area's edges,
    // it gives the part of the line to draw. With the margin 4 and the bar at 100 it is -96, so
    // the left edge 0 is x 96 in the line, and drawing starts at the piece there.
    const double shift = margin - horizontalScrollBar()->value();
    const double left = area.left() - shift;
    const double right = area.right() + 1 - shift;
    const int count = layout_.piece_count(line);
    int index = layout_.piece_at_x(line, left);
    double x = layout_.piece_x(line, index);
    for (; index < count && x < right; ++index) {
        const QTextLayout& piece = layout_.layout(line, index);
        piece.draw(&painter, QPointF(shift + x, y), decorations(layout_.piece(line, index)));
        x += layout_.piece_width(line, index);
    }
    // A selected line break shows as a space's width of selection after the line.
    const TextRange selected = selection();
    // `index` reaches `count` only when the line was drawn to its end, so `x` is then where the
    // line stops. The last line has no break and gets no box.
    const qsizetype end = lines_.line_end(line);
    if (line + 1 < lines_.line_count() && selected.start <= end && selected.end > end &&
        index >= count) {
        const QRectF box(shift + x, y, layout_.char_width(), layout_.line_height());
        painter.fillRect(box, palette().brush(QPalette::Highlight));
    }
}

QList<QTextLayout::FormatRange> TextView::decorations(TextRange piece) const {
    QList<QTextLayout::FormatRange> ranges;
    auto add = [&](TextRange range, const QTextCharFormat& format) {
        const qsizetype start = std::max(range.start, piece.start);
        const qsizetype end = std::min(range.end, piece.end);
        if (start < end) {
            ranges.append(
                {static_cast<int>(start - piece.start), static_cast<int>(end - start), format});
        }
    };
    // Skips the marks that end at or before the piece. For a piece [5, 9) and marks [2, 5) and [8,
    // 10), the first is passed over and the second is cut to start 3, length 1, counted from the
    // piece's start.
    auto first = std::lower_bound(highlights_.begin(), highlights_.end(), piece.start,
                                  [](const TextRange& r, qsizetype at) { return r.end <= at; });
    for (; first != highlights_.end() && first->start < piece.end; ++first) {
        add(*first, highlight_format_);
    }
    const TextRange selected = selection();
    if (!selected.empty()) {
        QTextCharFormat format;
        format.setBackground(palette().brush(QPalette::Highlight));
        format.setForeground(palette().brush(QPalette::HighlightedText));
        // Added after the highlights, so that the selection's colours cover a mark where the two
        // overlap.
        add(selected, format);
    }
    return ranges;
}

void TextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_ranges();
}

void TextView::scrollContentsBy(int, int) {
    // Positions are worked out from the scroll bars on each paint, so a repaint is all that
    // scrolling needs.
    viewport()->update();
}

void TextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The layout takes the new font first, since the scroll ranges below are computed from its
        // measurements.
        layout_.set_font(font());
        lay_out_preedit();
        update_scroll_ranges();
        viewport()->update();
    } else if (event->type() == QEvent::PaletteChange) {
        restyle();
    }
}

void TextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event) {
    clear_preedit();
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TextView::move_caret(qsizetype offset, bool extend) {
    // The offset may be out of range or inside a "\r\n"; the corrected one is stored and copied to
    // the anchor, so a plain move leaves an empty selection. goal_x_ is left to the caller.
    caret_ = lines_.valid_offset(offset);
    if (!extend) {
        anchor_ = caret_;
    }
    scroll_to(caret_);
    viewport()->update();
}

void TextView::selection_changed(bool by_user) {
    // Calls from select and select_all pass false, so a selection made by code does not replace
    // what the user last selected in another program.
    if (by_user && !selection().empty() && QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setText(selected_text(), QClipboard::Selection);
    }
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent cursor(this, static_cast<int>(caret_));
        QAccessible::updateAccessibility(&cursor);
        const TextRange range = selection();
        QAccessibleTextSelectionEvent selected(this, static_cast<int>(range.start),
                                               static_cast<int>(range.end));
        QAccessible::updateAccessibility(&selected);
    }
}

}  // namespace quorvel::platform::detail

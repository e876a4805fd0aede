// The text view's keys and mouse: caret movement, selection, copying, context menu.

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <array>
#include <optional>

#include "text_view/text_view.h"

namespace quorvel::platform::detail {

// Where a key can take the caret. target_of() turns a motion into an offset; the line and page
// motions also share the remembered x in goal_x_.
enum class TextMotion : std::uint8_t {
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    LineStart,
    LineEnd,
    TextStart,
    TextEnd,
};

namespace {

// One motion with its two bindings: `move` collapses the selection, `select` extends it.
struct MotionKey {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    TextMotion motion;
};

// The platform's own key bindings, so the keys are those of every other text box here.
constexpr std::array<MotionKey, 12> motion_keys = {{
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, TextMotion::NextChar},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, TextMotion::PreviousChar},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, TextMotion::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, TextMotion::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, TextMotion::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, TextMotion::PreviousLine},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, TextMotion::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, TextMotion::PreviousPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, TextMotion::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, TextMotion::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
     TextMotion::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, TextMotion::TextEnd},
}};

// What motion_of() makes of a key press; `extend` is passed on to move_caret(), which then leaves
// the anchor where it is.
struct KeyMotion {
    TextMotion motion;
    bool extend;
};

// Goes through the table in order and takes the first match, testing the plain binding before the
// selecting one. An empty result means the key moves nothing.
std::optional<KeyMotion> motion_of(QKeyEvent* key) {
    for (const MotionKey& entry : motion_keys) {
        if (key->matches(entry.move)) {
            return KeyMotion{entry.motion, false};
        }
        if (key->matches(entry.select)) {
            return KeyMotion{entry.motion, true};
        }
    }
    return std::nullopt;
}

// The motions that keep goal_x_. A new vertical motion has to be listed here, or keyPressEvent()
// would forget the column before each step.
bool is_vertical(TextMotion motion) {
    return motion == TextMotion::NextLine || motion == TextMotion::PreviousLine ||
           motion == TextMotion::NextPage || motion == TextMotion::PreviousPage;
}

}  // namespace

bool TextView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the view acts on win over the window's shortcuts while it has focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) ||
            motion_of(key) || is_edit_key(key)) {
            // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press
            // instead of triggering a shortcut, so keyPressEvent() gets to see it.
            key->accept();
            return true;
        }
    }
    // The base class uses Tab to move the focus within its own event(), before keyPressEvent()
    // would be called, so the key has to be offered here.
    if (event->type() == QEvent::KeyPress && offer_tab_key(static_cast<const QKeyEvent*>(event))) {
        // Taken for the text before it could move the focus.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::Paint && hasFocus()) {
        // The base class paints first, so that the focus frame ends up on top.
        const bool done = QAbstractScrollArea::event(event);
        paint_focus_frame();
        return done;
    }
    return QAbstractScrollArea::event(event);
}

// Editing is tried before movement, so a key that matched both would edit. In a read-only view
// edit_key() returns false at once and the key goes straight on to the motions.
void TextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        select_all();
        selection_changed(true);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (edit_key(event)) {
        return;
    }
    const auto key = motion_of(event);
    if (!key) {
        // An ignored key press is passed on to the parent widget.
        event->ignore();
        return;
    }
    // A sideways motion gives up the remembered column, so the next vertical one starts from the
    // caret's new x.
    if (!is_vertical(key->motion)) {
        goal_x_ = -1;
    }
    move_caret(target_of(key->motion, key->extend), key->extend);
    selection_changed(key->extend);
}

// Works out where a motion leads without moving the caret; the page motions do scroll the view on
// the way.
qsizetype TextView::target_of(TextMotion motion, bool extend) {
    const TextRange selected = selection();
    const qsizetype line = lines_.line_of(caret_);
    // Whole lines that fit the viewport: 610 pixels at 20 a line give 30. The lower bound of 1
    // lets a page key still move in a view lower than one line.
    const auto page = std::max<qsizetype>(1, viewport()->height() / layout_.line_height());
    switch (motion) {
        case TextMotion::NextChar:
            // Without Shift an arrow leaves a selection at its end.
            if (!extend && !selected.empty()) {
                return selected.end;
            }
            return layout_.next_position(caret_, QTextLayout::SkipCharacters);
        case TextMotion::PreviousChar:
            // The mirror of the case above: with 4 to 9 selected, a plain left arrow goes to 4 and
            // a right arrow to 9, not one character beyond.
            if (!extend && !selected.empty()) {
                return selected.start;
            }
            return layout_.previous_position(caret_, QTextLayout::SkipCharacters);
        case TextMotion::NextWord:
            return layout_.next_position(caret_, QTextLayout::SkipWords);
        case TextMotion::PreviousWord:
            return layout_.previous_position(caret_, QTextLayout::SkipWords);
        case TextMotion::NextLine:
            return vertical_target(1);
        case TextMotion::PreviousLine:
            return vertical_target(-1);
        case TextMotion::NextPage:
            // Scrolling by as much as the caret will move keeps the caret at about the same height
            // in the view. The scroll bar limits the value at either end of the text.
            verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                          static_cast<int>(page) * layout_.line_height());
            return vertical_target(page);
        case TextMotion::PreviousPage:
            verticalScrollBar()->setValue(verticalScrollBar()->value() -
                                          static_cast<int>(page) * layout_.line_height());
            return vertical_target(-page);
        case TextMotion::LineStart:
            return lines_.line_start(line);
        case TextMotion::LineEnd:
            return lines_.line_end(line);
        case TextMotion::TextStart:
            return 0;
        case TextMotion::TextEnd:
            return lines_.size();
    }
    return caret_;
}

// Moves by whole lines, upwards when `lines` is negative, while holding the x at which the
// vertical run began. That way the caret returns to its column after passing through a shorter
// line.
qsizetype TextView::vertical_target(qsizetype lines) {
    // A negative goal_x_ means that none is remembered; the first vertical step sets it and later
    // ones reuse it.
    if (goal_x_ < 0) {
        goal_x_ = layout_.x_of(caret_);
    }
    const qsizetype line = lines_.line_of(caret_) + lines;
    if (line < 0) {
        return 0;
    }
    if (line >= lines_.line_count()) {
        return lines_.size();
    }
    return layout_.offset_at(line, goal_x_);
}

void TextView::mousePressEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // supportsSelection() is false on platforms without a mouse selection; there a middle click
    // falls through to the button test below and does nothing.
    if (event->button() == Qt::MiddleButton && !read_only_ && clipboard->supportsSelection()) {
        // As in every text box on X11: the middle button pastes the selection where it clicks.
        const QString selected = clipboard->text(QClipboard::Selection);
        // The selection text was read before this call, because the caret move collapses the
        // view's own selection, which may be where the text came from.
        move_caret(offset_at(event->position()), false);
        if (!selected.isEmpty()) {
            insert(selected);
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    goal_x_ = -1;
    dragging_ = true;
    // With Shift the old anchor stays and the click extends the selection; without it the click
    // sets a new anchor for the drag that may follow.
    move_caret(offset_at(event->position()), event->modifiers().testFlag(Qt::ShiftModifier));
    selection_changed(false);
}

// dragging_ is set by a single press alone. After a double click it is false, so small movements
// with the button still down don't disturb the selected word.
void TextView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    drag_to(event->position());
    // Held outside the text, the selection goes on growing as the view scrolls that way.
    if (viewport()->rect().contains(event->position().toPoint())) {
        drag_scroll_.stop();
    } else if (!drag_scroll_.isActive()) {
        drag_scroll_.start(50, this);
    }
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        return;
    }
    // Both are needed to end a drag: with the timer still running, the selection would go on
    // following the last point.
    dragging_ = false;
    drag_scroll_.stop();
    selection_changed(true);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    select_word_at(event->position());
    selection_changed(true);
}

// Repeats the drag while the mouse is held still outside the text. Other timers belong to the base
// class and are passed on.
void TextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == drag_scroll_.timerId()) {
        drag_to(drag_point_);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

// Remembers the point in viewport coordinates rather than as a text offset, so each timer tick
// finds a new offset there once the view has scrolled.
void TextView::drag_to(QPointF point) {
    drag_point_ = point;
    move_caret(offset_at(point), true);
}

void TextView::select_word_at(QPointF point) {
    qsizetype offset = offset_at(point);
    const qsizetype line = lines_.line_of(offset);
    const qsizetype line_start = lines_.line_start(line);
    // The click was on the character before the caret position nearest to it.
    const double x = point.x() + horizontalScrollBar()->value() - margin;
    if (offset > line_start && layout_.x_of(offset) > x) {
        offset = layout_.previous_position(offset, QTextLayout::SkipCharacters);
    }
    // Word boundaries from a window around the click: a long line is never classified whole.
    const qsizetype from = std::max(line_start, offset - 256);
    const qsizetype to = std::min(lines_.line_end(line), offset + 256);
    // Happens on an empty line, where there is no word to select and the caret is just placed.
    if (from >= to) {
        move_caret(offset, false);
        return;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word,
                               QStringView(lines_.text()).sliced(from, to - from));
    finder.setPosition(offset - from);
    qsizetype end = finder.toNextBoundary();
    // The finder returns -1 when no boundary follows; the window's end then serves as the word's
    // end.
    end = end < 0 ? to : from + end;
    // The search for the end moved the finder, so it is put back before looking for the start. In
    // "foo bar" with offset 5, the end is 7 and the start 4, which selects "bar".
    finder.setPosition(offset - from);
    qsizetype start = finder.isAtBoundary() ? offset : from + finder.toPreviousBoundary();
    // A click behind the last character leaves both at the end of the line. Stepping back one
    // boundary selects the last word instead of nothing.
    if (start == end && start > from) {
        finder.setPosition(start - from);
        start = from + finder.toPreviousBoundary();
    }
    // A missing previous boundary comes back as -1 and would give from - 1, so the start is held
    // within the window.
    anchor_ = std::max(from, start);
    move_caret(end, true);
}

void TextView::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (read_only_) {
        QAction* copy_action = menu->addAction(QStringLiteral("Copy"));
        copy_action->setShortcut(QKeySequence::Copy);
        copy_action->setEnabled(!selection().empty());
        connect(copy_action, &QAction::triggered, this, [this] { copy(); });
    } else {
        add_edit_actions(*menu);
    }
    QAction* all_action = menu->addAction(QStringLiteral("Select All"));
    all_action->setShortcut(QKeySequence::SelectAll);
    connect(all_action, &QAction::triggered, this, [this] {
        select_all();
        selection_changed(true);
    });
    // A menu opened from the keyboard has no click to go by and appears below the caret, whose
    // rectangle is in viewport coordinates.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(caret_rect(caret_).bottomLeft())
                          : event->globalPos();
    menu->popup(at);
}

}  // namespace quorvel::platform::detail

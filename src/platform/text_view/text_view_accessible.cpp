/*
 * Answers a screen reader's questions about a text view from the view's own line index, caret and
 * selection, and passes its changes back through the view's select, scroll_to and edit. A factory
 * registered with Qt makes one such object for a text view when Qt asks for its interface.
 * Incoming offsets are mostly clamped to the text here or in the view, since a reader may ask with
 * ones from before an edit. Reading by unit rests on around(), which finds the character, word,
 * sentence or line at an offset; the previous and next units come from asking it again just
 * outside that one.
 */
#include "text_view/text_view_accessible.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QAccessible>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>
#include <mutex>

#include "text_view/text_view.h"
#include "text_view/text_view_layout.h"

namespace quorvel::platform::detail {

namespace {

// Words and sentences are found in this much text around the offset: a finder over the whole
// text would classify two million characters for every question.
constexpr qsizetype boundary_window = 4096;

// Texts are given as the view draws them: a header split by a lone "\r" shows as one line, and
// a screen reader given the "\r" would read it as two.
class TextViewAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
  public:
    explicit TextViewAccessible(TextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    // Each interface is a separate base with its own address, so the pointer must be cast to that
    // base before it becomes a void pointer. The editing interface is given out only while the
    // view is editable, and the answer follows a later change of that.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface && !view()->read_only()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = view()->read_only();
        state.editable = !view()->read_only();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return as_drawn(view()->text(), 0, view()->text().size());
        }
        QString text = QAccessibleWidget::text(kind);
        // As Qt's line edits do: the placeholder describes an unnamed box.
        if (kind == QAccessible::Description && text.isEmpty()) {
            text = view()->placeholder();
        }
        return text;
    }

    void selection(int index, int* start, int* end) const override {
        const TextRange range = view()->selection();
        // The view has a single selection, so an index other than 0 gives 0 and 0, as an empty
        // selection does.
        const bool has = index == 0 && !range.empty();
        *start = has ? static_cast<int>(range.start) : 0;
        *end = has ? static_cast<int>(range.end) : 0;
    }
    int selectionCount() const override { return view()->selection().empty() ? 0 : 1; }
    void addSelection(int start, int end) override { view()->select(start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            // Collapses the selection onto the caret, so the caret keeps its place.
            view()->select(view()->caret(), view()->caret());
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            view()->select(start, end);
        }
    }
    int cursorPosition() const override { return static_cast<int>(view()->caret()); }
    void setCursorPosition(int position) override { view()->select(position, position); }

    QString text(int start, int end) const override {
        const qsizetype size = view()->lines().size();
        const qsizetype from = std::clamp<qsizetype>(start, 0, size);
        // The lower limit is `from`, so a reversed range gives an empty text and not a negative
        // length: in a text of 10, (8, 5) becomes 8 to 8, and (-1, 99) becomes the whole text.
        const qsizetype to = std::clamp<qsizetype>(end, from, size);
        return as_drawn(view()->text(), from, to - from);
    }
    int characterCount() const override { return static_cast<int>(view()->lines().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return piece_text(around(offset, type), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        const TextRange at = around(offset, type);
        // The offset just before this unit lies in the one before. In "ab\ncd" by lines, offset 4
        // is in {3, 5}, so offset 2 is asked for and gives {0, 3}. The first unit has none before
        // it and gives an empty range at 0.
        return piece_text(at.start > 0 ? around(static_cast<int>(at.start) - 1, type) : TextRange{},
                          start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        const TextRange at = around(offset, type);
        const qsizetype size = view()->lines().size();
        // A unit's end is the first offset of the next one, so asking there steps forward. At the
        // end of the text the answer is an empty range at `size`.
        return piece_text(
            at.end < size ? around(static_cast<int>(at.end), type) : TextRange{size, size}, start,
            end);
    }

    QRect characterRect(int offset) const override {
        QRect box = view()->caret_rect(offset);
        const qsizetype size = view()->lines().size();
        if (offset < size) {
            // A character reaches to where the next caret position is drawn: carets at x 40 and 48
            // give a box 8 wide. Before a line break the next position may be on the following
            // line, further left, so the right edge is held at the left one. At the end of the
            // text the caret's own box stays.
            box.setRight(std::max(box.left(), view()->caret_rect(offset + 1).left() - 1));
        }
        return QRect(view()->viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        // offset_at gives the nearest position even for a point outside, so such points have to be
        // turned away first.
        if (!view()->viewport()->rect().contains(local)) {
            return -1;
        }
        return static_cast<int>(view()->offset_at(local));
    }
    void scrollToSubstring(int start, int end) override {
        // The start goes last, so it is the end left in view when the range is too large to show
        // whole.
        view()->scroll_to(end);
        view()->scroll_to(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // Edits from assistive tools are the user's: undone as typing is.
    void deleteText(int start, int end) override { view()->edit(range_of(start, end), {}); }
    void insertText(int offset, const QString& text) override {
        view()->edit(range_of(offset, offset), text);
    }
    void replaceText(int start, int end, const QString& text) override {
        view()->edit(range_of(start, end), text);
    }

  private:
    // The cast holds because the factory below makes this object only for a TextView.
    TextView* view() const { return static_cast<TextView*>(widget()); }

    TextRange range_of(int start, int end) const {
        const qsizetype size = view()->lines().size();
        const qsizetype from = std::clamp<qsizetype>(start, 0, size);
        return {from, std::clamp<qsizetype>(end, from, size)};
    }

    QString piece_text(TextRange range, int* start, int* end) const {
        *start = static_cast<int>(range.start);
        *end = static_cast<int>(range.end);
        return as_drawn(view()->text(), range.start, range.end - range.start);
    }

    // The unit of text of `type` that holds `offset`.
    TextRange around(int at, QAccessible::TextBoundaryType type) const {
        const TextLines& lines = view()->lines();
        const qsizetype offset = std::clamp<qsizetype>(at, 0, lines.size());
        if (type == QAccessible::NoBoundary) {
            return {0, lines.size()};
        }
        const qsizetype line = lines.line_of(offset);
        const qsizetype line_start = lines.line_start(line);
        // The line's break belongs to its unit, so line units join without gaps and stepping from
        // one to the next skips no offset.
        const qsizetype next_line =
            line + 1 < lines.line_count() ? lines.line_start(line + 1) : lines.size();
        if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
            return {line_start, next_line};
        }
        const auto kind = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                          : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                              : QTextBoundaryFinder::Sentence;
        // The window stays within the line, so a word or sentence never runs across a line break
        // into the next line. At offset 5000 of a line from 0 to 10000 it is 904 to 9096; a unit
        // that reaches past the window is cut there.
        const qsizetype from = std::max(line_start, offset - boundary_window);
        const qsizetype to = std::min(next_line, offset + boundary_window);
        // Happens on the empty last line, after a final "\n", where there is no text for the
        // finder.
        if (from >= to) {
            return {offset, offset};
        }
        QTextBoundaryFinder finder(kind, QStringView(lines.text()).sliced(from, to - from));
        finder.setPosition(offset - from);
        // An offset on a boundary starts its own unit; otherwise the unit starts at the boundary
        // before it. In "ab cd" by words, offset 1 goes back to 0 and gives {0, 2}, while offset 2
        // gives the space, {2, 3}. Positions in the finder count from `from`.
        const qsizetype start = finder.isAtBoundary() ? offset : from + finder.toPreviousBoundary();
        finder.setPosition(start - from);
        const qsizetype next = finder.toNextBoundary();
        // With the position at the end of the window there is no next boundary and the finder
        // returns -1, so the unit is empty, as at the end of a text without a final "\n".
        return {start, next < 0 ? to : from + next};
    }
};

QAccessibleInterface* text_view_interface(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<TextView*>(object)) {
        return new TextViewAccessible(view);
    }
    // A null answer leaves other objects to Qt's remaining factories.
    return nullptr;
}

}  // namespace

void install_text_view_accessibility() {
    // Each view's constructor calls this, and the flag keeps the factory from being registered
    // again.
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&text_view_interface); });
}

}  // namespace quorvel::platform::detail

#pragma once

// Inside the platform library: the multi-line text of a TextBox that does not wrap, for texts of
// megabytes. Setting a text indexes its lines and nothing more; only the lines in view are laid
// out and painted, and a long line only where it is scrolled to (text_view_layout.h). Read-only,
// it acts as a read-only text box: caret and selection by mouse and keys, Ctrl+A, Ctrl+C, wheel
// and scroll bars, focus frame, placeholder when empty, and a text interface for screen readers.
// Editable, it adds typing, deleting, cutting, pasting and undo (text_view_editing.cpp); an edit
// moves the text behind it and mends the line index, and lays out only what is in view again.
//
// For what comes later, colouring and finding: `set_styler` gives formats to the lines laid
// out, `set_highlights` marks ranges (found matches) under the selection, `select` and
// `scroll_to` show one of them.

#include <QtCore/QBasicTimer>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QMenu>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text_editing.h"
#include "text_view/text_lines.h"
#include "text_view/text_view_layout.h"

namespace quorvel::platform::detail {

// Where a movement key takes the caret (text_view_input.cpp).
enum class TextMotion : std::uint8_t;

class TextView final : public QAbstractScrollArea {
  public:
    explicit TextView(QWidget* parent = nullptr);

    const QString& text() const { return lines_.text(); }
    // Replaces the text; the caret goes to the start, the view to the top left, highlights
    // are dropped.
    void set_text(QString text);
    const QString& placeholder() const { return placeholder_; }
    // Shown, in the placeholder colour, while the text is empty.
    void set_placeholder(const QString& text);
    const TextLines& lines() const { return lines_; }

    bool read_only() const { return read_only_; }
    // Read-only (the start) or editable; the text and its undo history stay.
    void set_read_only(bool read_only);
    // Runs after every change of the text, by the user or by set_text.
    void on_text_changed(std::function<void()> changed) { text_changed_ = std::move(changed); }
    // Replaces the characters `range` with `with` as the user's edit, which Undo takes back:
    // the caret goes after the new text. Typed characters that follow one another are taken
    // back together (`typed`). Ignored while read-only.
    void edit(TextRange range, QStringView with, bool typed = false);
    // Replaces the selection (inserts at the caret without one).
    void insert(QStringView text, bool typed = false) { edit(selection(), text, typed); }
    // Makes the edit as the user's (see TextEdit): one undo step, then its selection.
    void apply(const TextEdit& change);
    // Offers the keys of EditKey to `edits` first (text_view_editing.cpp); empty for none.
    void set_key_edits(std::function<std::optional<TextEdit>(const EditKeyArgs&)> edits) {
        key_edits_ = std::move(edits);
    }
    // Counts the changes of the text.
    std::uint64_t revision() const { return revision_; }
    bool can_undo() const { return !undo_.empty(); }
    bool can_redo() const { return !redo_.empty(); }
    void undo();
    void redo();
    // Moves the selection to the clipboard; nothing without a selection.
    void cut();
    // Replaces the selection with the clipboard's text.
    void paste();

    qsizetype caret() const { return caret_; }
    qsizetype anchor() const { return anchor_; }
    TextRange selection() const;
    QString selected_text() const;
    // Selects from `anchor` to `caret` (clamped to the text) and scrolls the caret into view.
    void select(qsizetype anchor, qsizetype caret);
    void select_all();
    // Puts the selection on the clipboard; nothing without a selection.
    void copy() const;
    // Scrolls so that the caret position `offset` is in view.
    void scroll_to(qsizetype offset);
    // The lines at least partly in view, [start, end).
    TextRange lines_in_view() const;

    void set_styler(std::shared_ptr<const LineStyler> styler);
    // Asks the styler again for the lines in view (its output changed).
    void restyle();
    // Marks the ranges (sorted, not overlapping) with `format` under the selection.
    void set_highlights(std::vector<TextRange> ranges, const QTextCharFormat& format);
    const std::vector<TextRange>& highlights() const { return highlights_; }
    // Marks, as set_highlights does, every occurrence of `needle` in order and not overlapping,
    // ignoring letter case (simple case folding) unless `match_case`, and returns how many
    // there are; none for an empty needle. The marks' memory is kept for the next search, as
    // each keystroke in a find box makes one (text_view_find.cpp).
    qsizetype mark_matches(QStringView needle, bool match_case, const QTextCharFormat& format);

    // Where the caret position `offset` is drawn, in viewport coordinates (its line's box).
    QRect caret_rect(qsizetype offset);
    // The caret position under a point of the viewport.
    qsizetype offset_at(QPointF point);

    // What an input method is composing at the caret, not yet in the text; empty when none.
    const QString& preedit() const { return preedit_; }

    QSize sizeHint() const override { return {256, 192}; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Space around the text inside the frame, as in Qt's own text boxes.
    static constexpr int margin = 4;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // One edit, as Undo and Redo replay it: `removed` was at `at` and `inserted` took its place.
    struct Edit {
        qsizetype at = 0;
        QString removed;
        QString inserted;
        qsizetype anchor_before = 0;
        qsizetype caret_before = 0;
        bool typed = false;
    };
    // Replaces the characters and tells everyone; the caret and undo are the caller's.
    void replace_text(TextRange range, QStringView with);
    // The keys of an editable view (text_view_editing.cpp); false when the key is not one.
    bool edit_key(QKeyEvent* event);
    // True for the keys that win over the window's shortcuts while editable: the editing keys,
    // and text typed without Control or Alt (Alt and a letter still opens a menu).
    bool is_edit_key(QKeyEvent* event) const;
    // Gives the key to key_edits_ and makes the edit it answers; false when it leaves the key.
    bool offer_key(EditKey key, QStringView typed = {});
    // Tab and Shift+Tab, before they move the focus; false when they should.
    bool offer_tab_key(const QKeyEvent* event);
    void add_edit_actions(QMenu& menu);
    void update_scroll_ranges();
    void paint_focus_frame();
    void paint_line(QPainter& painter, qsizetype line, int y, const QRect& area);
    QList<QTextLayout::FormatRange> decorations(TextRange piece) const;
    // Moves the caret (keeping the anchor when `extend`) and scrolls it into view.
    void move_caret(qsizetype offset, bool extend);
    qsizetype target_of(TextMotion motion, bool extend);
    qsizetype vertical_target(qsizetype lines);
    void select_word_at(QPointF point);
    void drag_to(QPointF point);
    // Tells screen readers, and puts a selection made by the user on the X11 selection.
    void selection_changed(bool by_user);
    // The composition at the caret (text_view_preedit.cpp): laid out again after it or the font
    // changed, dropped (and the input method's with it) when the text is set, made read-only or
    // the focus leaves.
    void lay_out_preedit();
    void clear_preedit();
    void paint_preedit(QPainter& painter);
    // The caret as drawn: inside the composition while there is one.
    QRect input_caret_rect();

    TextLines lines_;
    TextViewLayout layout_{lines_};
    QString placeholder_;
    qsizetype anchor_ = 0;
    qsizetype caret_ = 0;
    // The x that Up, Down and the page keys keep to, or < 0 to take the caret's.
    double goal_x_ = -1;
    std::vector<TextRange> highlights_;
    QTextCharFormat highlight_format_;
    // The text case-folded, made by the first search that ignores case after a new text.
    QString folded_;
    bool folded_ready_ = false;
    bool dragging_ = false;
    QPointF drag_point_;
    QBasicTimer drag_scroll_;
    double ranged_width_ = -1;
    bool ranges_pending_ = false;
    bool read_only_ = true;
    std::function<void()> text_changed_;
    QString preedit_;
    QList<QTextLayout::FormatRange> preedit_formats_;
    QTextLayout preedit_layout_;
    int preedit_cursor_ = 0;
    bool preedit_cursor_shown_ = true;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    std::function<std::optional<TextEdit>(const EditKeyArgs&)> key_edits_;
    std::uint64_t revision_ = 0;
};

}  // namespace quorvel::platform::detail

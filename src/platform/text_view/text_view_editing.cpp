// Editing in the text view: typing, deleting, cutting, pasting, undo and redo, the input method.
// Each edit replaces one range of the text, so an edit of a text of megabytes costs moving the
// text behind it and mending the line index, never laying out the whole text again.

#include <QtCore/QMimeData>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QScrollBar>

#include <array>

#include "text_view/text_view.h"

namespace quorvel::platform::detail {

namespace {

// What the text box of this platform would type for the key: printable characters, unless
// Control alone or with Shift is held (Control with Alt is AltGr on some keyboards). A tab
// moves the focus instead.
bool is_typed_text(const QKeyEvent* event) {
    // An empty text() means the key stands for no character, as with an arrow or a bare Shift.
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    // The keypad flag goes first because the tests below compare the whole set of modifiers:
    // Control with a keypad digit must still count as Control alone.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    // One control character or separator refuses the whole text. This is what keeps Return, Escape
    // and Tab out, whose text() is a control character rather than an empty string.
    return std::ranges::none_of(text, [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

// Typed text wins over the window's shortcuts only without other modifiers than Shift: Alt and
// a letter still open a menu.
bool overrides_shortcuts(const QKeyEvent* event) {
    // AltGr as a group switch is let through like Shift, since it belongs to typing a character.
    // Whatever is left in `others` hands the key back to the window's shortcuts.
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return others == Qt::NoModifier && is_typed_text(event);
}

// Backspace, with or without Shift, wherever the platform's bindings leave it out.
bool is_backspace(const QKeyEvent* event) {
    return event->matches(QKeySequence::Backspace) ||
           (event->key() == Qt::Key_Backspace &&
            (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier);
}

// The keys that edit, whatever else they mean in the window.
constexpr std::array<QKeySequence::StandardKey, 11> edit_keys = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Delete,
    QKeySequence::Backspace,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
};

}  // namespace

// An unfinished input method composition is cleared before the view turns read-only. Input method
// and drops are then switched with the same flag, so neither stays open in a view that refuses
// edits. The undo and redo steps are kept.
void TextView::set_read_only(bool read_only) {
    if (read_only) {
        clear_preedit();
    }
    read_only_ = read_only;
    setAttribute(Qt::WA_InputMethodEnabled, !read_only);
    viewport()->setAcceptDrops(!read_only);
    viewport()->update();
}

// The one step through which edit(), undo() and redo() change the text. It records no history,
// checks no read-only state and leaves anchor_ and caret_ alone, so callers do those things,
// placing the caret once this returns.
void TextView::replace_text(TextRange range, QStringView with) {
    QString removed;
    if (QAccessible::isActive()) {
        // The old text has to be copied before the replacement, and the copy is made just when an
        // accessibility client is there to be told.
        removed = lines_.text().sliced(range.start, range.end - range.start);
    }
    lines_.replace(range, with);
    // From here on, whatever was derived from the old text is dropped: the layout, the marks of a
    // search, whose offsets no longer fit, and the case-folded copy, which mark_matches() builds
    // again when folded_ready_ is false.
    ++revision_;
    layout_.reset();
    highlights_ = {};
    folded_.clear();
    folded_ready_ = false;
    update_scroll_ranges();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, static_cast<int>(range.start), removed,
                                         with.toString());
        QAccessible::updateAccessibility(&event);
    }
    // Called last, so that the line index, revision and scroll ranges already describe the new
    // text.
    if (text_changed_) {
        text_changed_();
    }
}

// Replaces a range as a user's edit: it records an undo step, then changes the text and collapses
// the selection behind what went in. An empty range with nothing to insert returns early and so
// keeps the redo steps.
void TextView::edit(TextRange range, QStringView with, bool typed) {
    if (read_only_) {
        return;
    }
    range = {lines_.valid_offset(range.start), lines_.valid_offset(range.end)};
    if (range.empty() && with.isEmpty()) {
        return;
    }
    // A new edit ends the redo branch: the offsets in those steps belong to a text that no longer
    // comes about.
    redo_.clear();
    Edit* last = undo_.empty() ? nullptr : &undo_.back();
    // Typing joins the last step when it goes on exactly where that step ended. With "a" typed at
    // 5, the step ends at 5 + 1 = 6, so a "b" typed at 6 makes it "ab" and one undo removes both.
    // Typing elsewhere or over a selection starts a new step.
    if (typed && range.empty() && last != nullptr && last->typed &&
        last->at + last->inserted.size() == range.start) {
        last->inserted += with;
    } else {
        // The step must be stored before replace_text(), while the removed text and the old anchor
        // and caret can still be read.
        undo_.push_back(Edit{range.start,
                             lines_.text().sliced(range.start, range.end - range.start),
                             with.toString(), anchor_, caret_, typed});
    }
    replace_text(range, with);
    anchor_ = caret_ = lines_.valid_offset(range.start + with.size());
    goal_x_ = -1;
    move_caret(caret_, false);
    selection_changed(false);
}

// Carries out the change a key_edits_ callback asked for. Its start and end refer to the text
// before the change, its anchor and caret to the text after it.
void TextView::apply(const TextEdit& change) {
    if (read_only_) {
        return;
    }
    // Clamping happens while the number is still unsigned, since a huge value would turn negative
    // in the cast. The size is read at each call, so the same lambda serves before and after the
    // edit: after two characters are added to a text of 10, a caret of 11 is within 12 and stays.
    const auto offset = [this](std::size_t at) {
        return lines_.valid_offset(static_cast<qsizetype>(
            std::min<std::size_t>(at, static_cast<std::size_t>(lines_.size()))));
    };
    const qsizetype start = offset(change.start);
    const qsizetype end = offset(change.end);
    // A change that replaces nothing leaves no undo step and just sets the selection.
    if (start != end || !change.text.empty()) {
        edit({std::min(start, end), std::max(start, end)},
             QStringView(change.text.data(), static_cast<qsizetype>(change.text.size())),
             change.typed);
    }
    // The anchor is set directly and the caret then moved as an extension, which leaves the anchor
    // in place: anchor 3 and caret 7 select 3 to 7.
    anchor_ = offset(change.anchor);
    goal_x_ = -1;
    move_caret(offset(change.caret), true);
    selection_changed(false);
}

// Asks the key_edits_ callback first. False tells the caller to do the key's ordinary work; true
// means the key is used up, even if the change returned was empty.
bool TextView::offer_key(EditKey key, QStringView typed) {
    if (read_only_ || !key_edits_) {
        return false;
    }
    const QString& text = lines_.text();
    // The arguments are views into the live text and hold until apply() changes it, so the
    // callback has to return its change rather than edit through them.
    const EditKeyArgs args{key,
                           {typed.utf16(), static_cast<std::size_t>(typed.size())},
                           {QStringView(text).utf16(), static_cast<std::size_t>(text.size())},
                           static_cast<std::size_t>(anchor_),
                           static_cast<std::size_t>(caret_),
                           revision_};
    std::optional<TextEdit> change = key_edits_(args);
    if (!change) {
        return false;
    }
    apply(*change);
    return true;
}

// Shift with Tab can arrive as Key_Backtab or as Key_Tab with Shift, so both are taken as BackTab.
// On false, event() goes on to Qt's focus handling.
bool TextView::offer_tab_key(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Backtab ||
        (event->key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
        return offer_key(EditKey::BackTab);
    }
    return event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier && offer_key(EditKey::Tab);
}

void TextView::undo() {
    if (read_only_ || undo_.empty()) {
        return;
    }
    Edit step = std::move(undo_.back());
    undo_.pop_back();
    // The stretch to replace is as long as what the step put in. If "abc" at 4 became "xy", undo
    // replaces 4 to 6 with "abc", and redo replaces 4 to 7 with "xy".
    replace_text({step.at, step.at + step.inserted.size()}, step.removed);
    anchor_ = lines_.valid_offset(step.anchor_before);
    goal_x_ = -1;
    move_caret(step.caret_before, true);
    selection_changed(false);
    // Once redone, the step must not take in further typing, so new characters after a redo get a
    // step of their own.
    step.typed = false;
    redo_.push_back(std::move(step));
}

void TextView::redo() {
    if (read_only_ || redo_.empty()) {
        return;
    }
    Edit step = std::move(redo_.back());
    redo_.pop_back();
    replace_text({step.at, step.at + step.removed.size()}, step.inserted);
    goal_x_ = -1;
    move_caret(step.at + step.inserted.size(), false);
    selection_changed(false);
    undo_.push_back(std::move(step));
}

void TextView::cut() {
    if (read_only_ || selection().empty()) {
        return;
    }
    // Copying comes first, as the edit removes the selection that copy() reads.
    copy();
    edit(selection(), {});
}

void TextView::paste() {
    if (read_only_) {
        return;
    }
    if (const QString text = QGuiApplication::clipboard()->text(); !text.isEmpty()) {
        insert(text);
    }
}

// Used by event() to claim a key ahead of the window's shortcuts. It should agree with edit_key():
// a key claimed here but not handled there would do nothing in either place.
bool TextView::is_edit_key(QKeyEvent* event) const {
    if (read_only_) {
        return false;
    }
    return overrides_shortcuts(event) || is_backspace(event) ||
           std::ranges::any_of(edit_keys, [&](auto key) { return event->matches(key); });
}

// Returns true when the key was an editing key, even if there was nothing to do, such as an undo
// without steps; keyPressEvent() then stops. False lets it try caret movement.
bool TextView::edit_key(QKeyEvent* event) {
    if (read_only_) {
        return false;
    }
    const TextRange selected = selection();
    // A deleting key takes the selection, or the stretch from the caret to where it points.
    const auto erase = [&](qsizetype to) {
        edit(selected.empty() ? TextRange{std::min(caret_, to), std::max(caret_, to)} : selected,
             {});
    };
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Delete)) {
        erase(layout_.next_position(caret_, QTextLayout::SkipCharacters));
    } else if (is_backspace(event)) {
        if (!offer_key(EditKey::Backspace)) {
            erase(layout_.previous_position(caret_, QTextLayout::SkipCharacters));
        }
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        erase(layout_.previous_position(caret_, QTextLayout::SkipWords));
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        erase(layout_.next_position(caret_, QTextLayout::SkipWords));
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // With the caret already at the end of its line the range is empty, so this key never
        // joins two lines.
        erase(lines_.line_end(lines_.line_of(caret_)));
    } else if (event->matches(QKeySequence::InsertParagraphSeparator) ||
               event->matches(QKeySequence::InsertLineSeparator)) {
        if (!offer_key(EditKey::Enter)) {
            insert(u"\n");
        }
    } else if (is_typed_text(event)) {
        if (!offer_key(EditKey::Text, event->text())) {
            insert(event->text(), true);
        }
    } else {
        return false;
    }
    return true;
}

// Fills the context menu of an editable view. Whether an entry is enabled is settled while the
// menu is built, but the actions read selection and clipboard when triggered.
void TextView::add_edit_actions(QMenu& menu) {
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                         auto act) {
        QAction* action = menu.addAction(text);
        action->setShortcut(key);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, act);
    };
    const bool selected = !selection().empty();
    add(QStringLiteral("Undo"), QKeySequence::Undo, can_undo(), [this] { undo(); });
    add(QStringLiteral("Redo"), QKeySequence::Redo, can_redo(), [this] { redo(); });
    menu.addSeparator();
    add(QStringLiteral("Cut"), QKeySequence::Cut, selected, [this] { cut(); });
    add(QStringLiteral("Copy"), QKeySequence::Copy, selected, [this] { copy(); });
    add(QStringLiteral("Paste"), QKeySequence::Paste,
        !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    add(QStringLiteral("Delete"), QKeySequence::Delete, selected,
        [this] { edit(selection(), {}); });
    menu.addSeparator();
}

// Qt sends the move and drop events that follow just when the enter event was accepted, so this
// test decides whether text can be dropped at all.
void TextView::dragEnterEvent(QDragEnterEvent* event) {
    if (!read_only_ && event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void TextView::dragMoveEvent(QDragMoveEvent* event) {
    if (!read_only_ && event->mimeData()->hasText()) {
        // The caret follows the pointer to show where the text would land, which also collapses an
        // existing selection during the drag.
        move_caret(offset_at(event->position()), false);
        event->acceptProposedAction();
    }
}

void TextView::dropEvent(QDropEvent* event) {
    if (read_only_ || !event->mimeData()->hasText()) {
        return;
    }
    // Dropped text goes in where it was let go, as typed text would.
    move_caret(offset_at(event->position()), false);
    insert(event->mimeData()->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

}  // namespace quorvel::platform::detail

/*
 * Puts one text box interface over three possible editors: a QLineEdit made in the constructor, or
 * a TextView or QPlainTextEdit that fit_area makes once something needs it. Markup attributes,
 * program calls and user input meet in TextBoxWidget, which forwards them to whichever editor
 * pointer is set and keeps read_only_ and wrap_ itself, so that they outlast a change of editor.
 * Keys and pastes pass through eventFilter, where handlers can take them before the editor does.
 * The TextBox methods at the end convert strings and run their work on the widget behind the
 * handle.
 */
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>

#include "controls/text_widgets.h"
#include "markup/markup_values.h"
#include "text_view/text_view.h"
#include "theme/font_properties.h"

namespace quorvel::platform::detail {

// Sets only the left and right margins; the padding's top and bottom are not used. A left padding
// of 10 with a style inset of 4 gives a margin of 6, and a padding smaller than the inset gives 0
// instead of a negative margin.
void set_text_padding(QLineEdit& line, const Thickness& padding, int style_inset) {
    line.setTextMargins(std::max(0, static_cast<int>(padding.left) - style_inset), 0,
                        std::max(0, static_cast<int>(padding.right) - style_inset), 0);
}

LabeledEditor::LabeledEditor(ElementKind kind, QWidget* parent)
    : QWidget(parent), Node(kind), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
}

// The label is made on the first call, so a box without a header spends no row or spacing on one.
// Index 0 puts it above the editor even when the editor joined the column first.
void LabeledEditor::set_header(const QString& header) {
    if (header_ == nullptr) {
        header_ = new QLabel(this);
        header_->setTextFormat(Qt::PlainText);  // a header is text, whatever it looks like
        column_->insertWidget(0, header_);
    }
    header_->setText(header);
}

QString LabeledEditor::header() const {
    return header_ != nullptr ? header_->text() : QString();
}

// Only the single-line editor is made here. A multi-line box starts with all editor pointers null,
// because TextWrapping, which decides between the two kinds, has not been read yet.
TextBoxWidget::TextBoxWidget(bool multi_line, QWidget* parent)
    : LabeledEditor(ElementKind::TextBox, parent) {
    if (!multi_line) {
        line_ = new QLineEdit(this);
        // The editor fills a box given a fixed Height.
        line_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        line_->setMinimumHeight(text_input_height);
        // Markup without a Padding keeps this: margins of 10 - 4 = 6 on the left and 6 - 4 = 2 on
        // the right.
        set_text_padding(*line_, default_text_padding, line_edit_style_inset);
        connect(line_, &QLineEdit::textChanged, this,
                [this] { raise_event(*this, text_changed, handle<TextBox>()); });
        adopt_editor(line_);
    }
}

// Each editor has to pass through here: without the filter, key_down and paste handlers would hear
// nothing from it, and without the proxy, setFocus on the box would not reach it. The stretch of 1
// gives the editor the height the header leaves over.
void TextBoxWidget::adopt_editor(QWidget* editor) {
    editor->installEventFilter(this);
    column_->addWidget(editor, 1);
    setFocusProxy(editor);
}

// Null for a single-line box and for a multi-line box whose editor has not been made yet.
QAbstractScrollArea* TextBoxWidget::area() const {
    return plain_ != nullptr ? static_cast<QAbstractScrollArea*>(plain_) : view_;
}

// Makes the multi-line editor or swaps it for the other kind when wrap_ has changed since. A swap
// deletes the old widget, so a pointer to an editor must not be kept across a change of
// TextWrapping.
QAbstractScrollArea* TextBoxWidget::fit_area() {
    QAbstractScrollArea* old = area();
    const bool wants_view = !wrap_;
    // With wrap_ false and view_ set this compares true with true, and with wrap_ true and plain_
    // set false with false; both keep the editor.
    if (old != nullptr && (view_ != nullptr) == wants_view) {
        return old;
    }
    // Read before view_ and plain_ change, because both getters go through those pointers.
    const QString text = this->text();
    const QString placeholder = this->placeholder();
    QAbstractScrollArea* next = nullptr;
    if (wants_view) {
        next = view_ = new TextView(this);
        view_->set_read_only(read_only_);
        view_->on_text_changed([this] { raise_event(*this, text_changed, handle<TextBox>()); });
    } else {
        auto* plain = new QPlainTextEdit(this);
        plain->setTabChangesFocus(true);
        plain->setLineWrapMode(wrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        if (read_only_) {
            // setReadOnly resets the interaction flags, so the flags that add keyboard selection
            // must be set after it.
            plain->setReadOnly(true);
            plain->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
        }
        connect(plain, &QPlainTextEdit::textChanged, this,
                [this] { raise_event(*this, text_changed, handle<TextBox>()); });
        next = plain;
    }
    if (old != nullptr) {
        // An attribute after the first editor was made chose the other kind.
        if (old->testAttribute(Qt::WA_SetFont)) {
            // Only a font that was set on the old editor is carried over; an inherited one reaches
            // the new editor from its parent anyway.
            next->setFont(old->font());
        }
        next->setAccessibleName(old->accessibleName());
        // The scroll bar policies are kept nowhere but in the editor, unlike read_only_ and wrap_,
        // so they would be lost with the old one.
        next->setHorizontalScrollBarPolicy(old->horizontalScrollBarPolicy());
        next->setVerticalScrollBarPolicy(old->verticalScrollBarPolicy());
        delete old;
    }
    // Both pointers must be settled before the text is put back: set_text and set_placeholder call
    // fit_area again, which then has to find the matching editor and return at once.
    plain_ = wants_view ? nullptr : static_cast<QPlainTextEdit*>(next);
    if (!wants_view) {
        view_ = nullptr;
    }
    adopt_editor(next);
    // Text that is not empty raises text_changed again here, although a swap leaves it the same.
    set_text(text);
    set_placeholder(placeholder);
    return next;
}

// While the bytes view is shown, the part of it that takes the focus stands in for the editor.
// Otherwise this makes a multi-line editor if there is none.
QWidget* TextBoxWidget::input_view() {
    if (shows_bytes_view()) {
        return bytes_view_part();
    }
    return line_ != nullptr ? static_cast<QWidget*>(line_) : fit_area();
}

// Makes the editor of a multi-line box whose attributes did not call for one, so that the element
// is complete once its markup is read.
Status TextBoxWidget::finish_markup() {
    input_view();
    return {};
}

PropertyResult TextBoxWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Text") {
        set_text(text_value(value));
        return true;
    }
    if (name == u"PlaceholderText") {
        set_placeholder(text_value(value));
        return true;
    }
    if (name == u"Header") {
        set_header(text_value(value));
        return true;
    }
    if (name == u"AcceptsReturn" || name == u"IsSpellCheckEnabled" || name == u"IsReadOnly") {
        // The value is parsed for all three names, so a malformed one is an error even where a
        // valid one changes nothing here.
        auto flag = parse_bool(value);
        if (!flag) {
            return std::unexpected(invalid_value(name, value));
        }
        // AcceptsReturn chose the editor when the box was made.
        if (name == u"IsReadOnly") {
            if (line_ != nullptr) {
                line_->setReadOnly(*flag);
            } else {
                // Remembered even when no editor exists yet; fit_area applies it to the one it
                // makes.
                read_only_ = *flag;
                if (view_ != nullptr) {
                    view_->set_read_only(*flag);
                }
                if (plain_ != nullptr) {
                    plain_->setReadOnly(*flag);
                    if (*flag) {
                        plain_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                                        Qt::TextSelectableByKeyboard);
                    }
                }
            }
        }
        return true;
    }
    if (name == u"TextWrapping") {
        auto wrap = parse_wrapping(value);
        if (!wrap) {
            return std::unexpected(invalid_value(name, value));
        }
        // A single-line box accepts a valid value and ignores it. Without an editor only wrap_ is
        // stored, and the first fit_area then picks the right kind straight away.
        if (line_ == nullptr) {
            wrap_ = *wrap;
            if (area() != nullptr) {
                fit_area();
            }
            if (plain_ != nullptr) {
                plain_->setLineWrapMode(wrap_ ? QPlainTextEdit::WidgetWidth
                                              : QPlainTextEdit::NoWrap);
            }
        }
        return true;
    }
    if (name == u"ScrollViewer.HorizontalScrollBarVisibility" ||
        name == u"ScrollViewer.VerticalScrollBarVisibility") {
        auto policy = parse_scroll_bar_visibility(value);
        if (!policy) {
            return std::unexpected(invalid_value(name, value));
        }
        if (line_ == nullptr) {
            if (name == u"ScrollViewer.HorizontalScrollBarVisibility") {
                fit_area()->setHorizontalScrollBarPolicy(*policy);
            } else {
                fit_area()->setVerticalScrollBarPolicy(*policy);
            }
        }
        return true;
    }
    // The remaining names are tried as font properties. Asking for input_view makes the editor, so
    // a font attribute ahead of TextWrapping can lead to a swap, which is why fit_area carries the
    // font over.
    return set_font_property(input_view(), name, value);
}

void TextBoxWidget::set_padding(const Thickness& padding) {
    if (line_ != nullptr) {
        set_text_padding(*line_, padding, line_edit_style_inset);
    }
}

QString TextBoxWidget::text() const {
    if (line_ != nullptr) {
        return line_->text();
    }
    if (view_ != nullptr) {
        return view_->text();
    }
    return plain_ != nullptr ? plain_->toPlainText() : QString();
}

// The same text returns early and raises no event; on a multi-line box without an editor, empty
// text therefore does not make one.
void TextBoxWidget::set_text(const QString& text) {
    if (text == this->text()) {
        return;
    }
    if (line_ != nullptr) {
        line_->setText(text);
        return;
    }
    fit_area();
    if (view_ != nullptr) {
        view_->set_text(text);
        // The other two editors report a new text through their textChanged signal; for the view
        // the event is raised here.
        raise_event(*this, text_changed, handle<TextBox>());
    } else {
        plain_->setPlainText(text);
    }
}

QString TextBoxWidget::placeholder() const {
    if (line_ != nullptr) {
        return line_->placeholderText();
    }
    if (view_ != nullptr) {
        return view_->placeholder();
    }
    return plain_ != nullptr ? plain_->placeholderText() : QString();
}

void TextBoxWidget::set_placeholder(const QString& text) {
    if (line_ != nullptr) {
        line_->setPlaceholderText(text);
        return;
    }
    fit_area();
    if (view_ != nullptr) {
        view_->set_placeholder(text);
    } else {
        plain_->setPlaceholderText(text);
    }
}

bool TextBoxWidget::read_only() const {
    return line_ != nullptr ? line_->isReadOnly() : read_only_;
}

void TextBoxWidget::select_all() {
    if (line_ != nullptr) {
        line_->selectAll();
        return;
    }
    fit_area();
    if (view_ != nullptr) {
        view_->select_all();
    } else {
        plain_->selectAll();
    }
}

// Filters the editor and the parts of the bytes view. The order matters: key_down handlers see a
// paste shortcut first, and one they mark as handled is never offered to the paste handlers.
bool TextBoxWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == line_ && event->type() == QEvent::ToolTip && tool_tip_at) {
        const auto* help = static_cast<QHelpEvent*>(event);
        show_tool_tip(line_->cursorPositionAt(help->pos()), help->globalPos());
        return true;
    }
    if (watched == line_ && event->type() == QEvent::PaletteChange && !colour_runs_.empty()) {
        apply_colours();  // the theme changed: its colours with it
    }
    if (event->type() == QEvent::KeyPress && !key_down.empty()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        KeyRoutedEventArgs args{virtual_key_of(key->key()), false,
                                key->modifiers().testFlag(Qt::ShiftModifier),
                                key->modifiers().testFlag(Qt::ControlModifier)};
        raise_event(*this, key_down, handle<TextBox>(), args);
        if (args.handled) {
            return true;
        }
    }
    // Without paste handlers, or when read-only, the line edit keeps its own shortcut and context
    // menu.
    if (watched == line_ && !paste.empty() && !line_->isReadOnly()) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste_into_line();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            show_line_menu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The handlers get a copy of the clipboard text. Unless one sets handled, the line edit pastes
// from the clipboard itself, so a handler that inserts its own text must set handled or both texts
// go in.
void TextBoxWidget::paste_into_line() {
    TextPasteEventArgs args{to_std(QGuiApplication::clipboard()->text(QClipboard::Clipboard)),
                            false};
    raise_event(*this, paste, handle<TextBox>(), args);
    if (!args.handled && line_ != nullptr) {
        line_->paste();
    }
}

void TextBoxWidget::show_line_menu(const QPoint& at) {
    // The caller owns this menu, and popup returns while it is still open, so it is left to delete
    // itself on closing.
    QMenu* menu = line_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        // Qt names the action from 6.5 on; before, its text is the one way to know it.
        if (action->objectName() == QStringLiteral("edit-paste") ||
            action->text().startsWith(QLineEdit::tr("&Paste"))) {
            // Drops the line edit's own paste slot; left connected, it would paste a second time
            // and bypass the handlers.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { paste_into_line(); });
        }
    }
    menu->popup(at);
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

Result<std::string> TextBox::Text() const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [](auto* box) { return detail::to_std(box->text()); });
}

// Const because the handle itself does not change, only the box behind it. A text that differs
// raises text_changed just as typing does.
Status TextBox::Text(std::string_view value) const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [&](auto* box) { box->set_text(detail::to_qstring(value)); });
}

Result<std::string> TextBox::PlaceholderText() const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [](auto* box) { return detail::to_std(box->placeholder()); });
}

Status TextBox::PlaceholderText(std::string_view value) const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [&](auto* box) { box->set_placeholder(detail::to_qstring(value)); });
}

Result<std::string> TextBox::Header() const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [](auto* box) { return detail::to_std(box->header()); });
}

Result<bool> TextBox::IsReadOnly() const {
    return detail::with_node<detail::TextBoxWidget>(*this,
                                                    [](auto* box) { return box->read_only(); });
}

Status TextBox::SelectAll() const {
    return detail::with_node<detail::TextBoxWidget>(*this, [](auto* box) { box->select_all(); });
}

// Handlers add up: each call appends one and replaces none. The same holds for KeyDown and Paste.
Status TextBox::TextChanged(std::function<void(const TextBox&)> handler) const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [&](auto* box) { box->text_changed.push_back(std::move(handler)); });
}

Status TextBox::KeyDown(std::function<void(const TextBox&, KeyRoutedEventArgs&)> handler) const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [&](auto* box) { box->key_down.push_back(std::move(handler)); });
}

Status TextBox::Paste(std::function<void(const TextBox&, TextPasteEventArgs&)> handler) const {
    return detail::with_node<detail::TextBoxWidget>(
        *this, [&](auto* box) { box->paste.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform

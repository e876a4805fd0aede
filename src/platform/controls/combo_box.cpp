#include <QtGui/QFocusEvent>
#include <QtWidgets/QLineEdit>

#include "controls/selection_widgets.h"
#include "controls/text_widgets.h"
#include "markup/markup_values.h"
#include "theme/font_properties.h"

namespace quorvel::platform::detail {

PropertyResult ComboBoxItemObject::set_property(QStringView name, QStringView value) {
    if (name == u"Content") {
        content = text_value(value);
        return true;
    }
    return false;
}

ComboBoxWidget::ComboBoxWidget(QWidget* parent) : QComboBox(parent), Node(ElementKind::ComboBox) {
    use_control_alignment(*this);
    // Items come only from markup, before the box is first shown, so the width taken from them
    // then is final. Adjusting to contents on every change would also resize the box on a
    // timer after it is built, and every such resize lays out and repaints the whole window.
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    setMinimumHeight(text_input_height);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_) {
            committed_text_ = shown_text();
            raise_event(*this, selection_changed, handle<ComboBox>());
        }
    });
}

QWidget* ComboBoxWidget::input_view() {
    return lineEdit() != nullptr ? static_cast<QWidget*>(lineEdit()) : this;
}

PropertyResult ComboBoxWidget::set_property(QStringView name, QStringView value) {
    if (name == u"SelectedIndex") {
        auto index = parse_int(value);
        if (!index || *index < -1) {
            return std::unexpected(invalid_value(name, value));
        }
        initial_index_ = *index;
        return true;
    }
    if (name == u"IsEditable") {
        auto editable = parse_bool(value);
        if (!editable) {
            return std::unexpected(invalid_value(name, value));
        }
        setEditable(*editable);
        if (*editable) {
            // Text is kept as typed: no completion, no insertion, no case-folded matching.
            setInsertPolicy(QComboBox::NoInsert);
            setCompleter(nullptr);
            setDuplicatesEnabled(true);
            set_text_padding(*lineEdit(), default_text_padding, combo_edit_style_inset);
            // Typing changes only the text; Enter or focus leaving the box commits it.
            connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { commit_text(); });
        }
        return true;
    }
    return set_font_property(this, name, value);
}

Status ComboBoxWidget::finish_markup() {
    if (initial_index_ >= count()) {
        return std::unexpected(
            Error{0, "SelectedIndex " + std::to_string(initial_index_) + " is past the items."});
    }
    quiet_ = true;
    setCurrentIndex(initial_index_);
    quiet_ = false;
    committed_text_ = shown_text();
    return {};
}

void ComboBoxWidget::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the list moves focus to it; picking from it commits by itself.
    if (lineEdit() != nullptr && event->reason() != Qt::PopupFocusReason) {
        commit_text();
    }
}

QSize ComboBoxWidget::sizeHint() const {
    const QMargins inset = lineEdit() != nullptr ? lineEdit()->textMargins() : QMargins();
    return QComboBox::sizeHint() + QSize(inset.left() + inset.right(), 0);
}

QSize ComboBoxWidget::minimumSizeHint() const {
    const QMargins inset = lineEdit() != nullptr ? lineEdit()->textMargins() : QMargins();
    return QComboBox::minimumSizeHint() + QSize(inset.left() + inset.right(), 0);
}

QString ComboBoxWidget::shown_text() const {
    return lineEdit() != nullptr ? lineEdit()->text() : currentText();
}

void ComboBoxWidget::select(int index) {
    if (index == currentIndex()) {
        return;
    }
    if (index >= 0 || lineEdit() == nullptr) {
        setCurrentIndex(index);
        return;
    }
    clear_selection_keeping_text();
    raise_event(*this, selection_changed, handle<ComboBox>());
}

void ComboBoxWidget::set_edit_text(const QString& text) {
    lineEdit()->setText(text);
    committed_text_ = text;
}

void ComboBoxWidget::clear_selection_keeping_text() {
    // Qt clears the edit text with the selection; the markup platform keeps it.
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    quiet_ = true;
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
    quiet_ = false;
    committed_text_ = text;
}

void ComboBoxWidget::commit_text() {
    const QString text = lineEdit()->text();
    if (text == committed_text_) {
        return;
    }
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text) {
            committed_text_ = text;
            // Raises SelectionChanged unless the item is selected already.
            setCurrentIndex(i);
            return;
        }
    }
    // A typed value: no item, and the text as the value, even when nothing was selected before.
    clear_selection_keeping_text();
    raise_event(*this, selection_changed, handle<ComboBox>());
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::ComboBoxWidget;
using detail::with_node;

Result<std::int32_t> ComboBox::SelectedIndex() const {
    return with_node<ComboBoxWidget>(*this,
                                     [](auto* box) { return std::int32_t{box->currentIndex()}; });
}

Status ComboBox::SelectedIndex(std::int32_t value) const {
    auto box = detail::resolve<ComboBoxWidget>(*this);
    if (!box) {
        return std::unexpected(box.error());
    }
    if (value < -1 || value >= (*box)->count()) {
        return std::unexpected(
            detail::error_with(out_of_bounds_code, "The index is outside the items."));
    }
    (*box)->select(value);
    return {};
}

Result<std::string> ComboBox::Text() const {
    return with_node<ComboBoxWidget>(*this,
                                     [](auto* box) { return detail::to_std(box->shown_text()); });
}

Status ComboBox::Text(std::string_view value) const {
    auto box = detail::resolve<ComboBoxWidget>(*this);
    if (!box) {
        return std::unexpected(box.error());
    }
    if ((*box)->lineEdit() == nullptr) {
        return std::unexpected(
            detail::error_with(invalid_argument_code, "The ComboBox is not editable."));
    }
    (*box)->set_edit_text(detail::to_qstring(value));
    return {};
}

Result<bool> ComboBox::IsEditable() const {
    return with_node<ComboBoxWidget>(*this, [](auto* box) { return box->isEditable(); });
}

Result<std::vector<std::string>> ComboBox::ItemTexts() const {
    return with_node<ComboBoxWidget>(*this, [](auto* box) {
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(box->count()));
        for (int i = 0; i < box->count(); ++i) {
            texts.push_back(detail::to_std(box->itemText(i)));
        }
        return texts;
    });
}

Status ComboBox::SelectionChanged(std::function<void(const ComboBox&)> handler) const {
    return with_node<ComboBoxWidget>(
        *this, [&](auto* box) { box->selection_changed.push_back(std::move(handler)); });
}

Result<std::string> ComboBoxItem::Content() const {
    return with_node<detail::ComboBoxItemObject>(
        *this, [](auto* item) { return detail::to_std(item->content); });
}

}  // namespace quorvel::platform

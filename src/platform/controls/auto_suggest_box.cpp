/*
 * Combines a line edit with a popup of suggestions that the program supplies. Typing raises
 * text_changed with the reason UserInput; a handler can answer by setting ItemsSource, which
 * replaces the list and opens or hides the popup. Choosing a suggestion and setting Text from code
 * both go through set_text, which raises the same event with its own reason. The AutoSuggestBox
 * methods at the end reach the widget through with_node and convert between std::string and
 * QString.
 */
#include <QtWidgets/QAbstractItemView>

#include "controls/text_widgets.h"
#include "markup/markup_values.h"
#include "theme/font_properties.h"

namespace quorvel::platform::detail {

AutoSuggestBoxWidget::AutoSuggestBoxWidget(QWidget* parent)
    : LabeledEditor(ElementKind::AutoSuggestBox, parent),
      line_(new QLineEdit(this)),
      model_(new QStringListModel(this)),
      completer_(new QCompleter(this)) {
    line_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line_->setMinimumHeight(text_input_height);
    set_text_padding(*line_, default_text_padding, line_edit_style_inset);
    column_->addWidget(line_, 1);
    setFocusProxy(line_);
    completer_->setModel(model_);
    // The popup lists the suggestions as they were given; narrowing them to the typed text is left
    // to whoever supplies them.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // Attached with setWidget (not QLineEdit::setCompleter) so that moving through the list
    // does not rewrite the text; only a chosen suggestion does.
    completer_->setWidget(line_);
    // textEdited is emitted for the user's edits but not for setText, so a change made by set_text
    // is not reported a second time as UserInput.
    connect(line_, &QLineEdit::textEdited, this,
            [this] { raise_text_changed(AutoSuggestionBoxTextChangeReason::UserInput); });
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& chosen) {
                // With the flag off, a choice changes no text and raises no text_changed here.
                if (update_text_on_select_) {
                    set_text(chosen, AutoSuggestionBoxTextChangeReason::SuggestionChosen);
                }
            });
}

PropertyResult AutoSuggestBoxWidget::set_property(QStringView name, QStringView value) {
    if (name == u"PlaceholderText") {
        line_->setPlaceholderText(text_value(value));
        return true;
    }
    if (name == u"UpdateTextOnSelect") {
        auto flag = parse_bool(value);
        if (!flag) {
            // Returns before the assignment, so a value that cannot be parsed leaves the flag as
            // it was.
            return std::unexpected(invalid_value(name, value));
        }
        update_text_on_select_ = *flag;
        return true;
    }
    // Names not handled above are tried as font properties of the line edit, which also decides
    // the result for unknown ones.
    return set_font_property(line_, name, value);
}

void AutoSuggestBoxWidget::set_text(const QString& text, AutoSuggestionBoxTextChangeReason reason) {
    // Setting the text it already has raises no event, so a handler that writes the same text back
    // does not trigger itself again.
    if (text == line_->text()) {
        return;
    }
    line_->setText(text);
    // Raised after the line edit is updated, so a handler that reads Text sees the new value.
    raise_text_changed(reason);
}

void AutoSuggestBoxWidget::set_suggestions(const QStringList& items) {
    model_->setStringList(items);
    if (items.isEmpty()) {
        // An empty list would leave nothing to choose from, so an open popup is closed.
        completer_->popup()->hide();
    } else if (line_->hasFocus()) {
        // The popup opens only while the user is in the box; a list set at another time is stored
        // without showing it.
        completer_->complete();
    }
}

void AutoSuggestBoxWidget::raise_text_changed(AutoSuggestionBoxTextChangeReason reason) {
    raise_event(*this, text_changed, handle<AutoSuggestBox>(),
                AutoSuggestBoxTextChangedEventArgs{reason});
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

Result<std::string> AutoSuggestBox::Text() const {
    return detail::with_node<detail::AutoSuggestBoxWidget>(
        *this, [](auto* box) { return detail::to_std(box->line()->text()); });
}

Status AutoSuggestBox::Text(std::string_view value) const {
    return detail::with_node<detail::AutoSuggestBoxWidget>(*this, [&](auto* box) {
        // The reason lets a handler tell this change from typing and skip a new search for
        // suggestions.
        box->set_text(detail::to_qstring(value),
                      AutoSuggestionBoxTextChangeReason::ProgrammaticChange);
    });
}

Result<std::string> AutoSuggestBox::PlaceholderText() const {
    return detail::with_node<detail::AutoSuggestBoxWidget>(
        *this, [](auto* box) { return detail::to_std(box->line()->placeholderText()); });
}

Status AutoSuggestBox::ItemsSource(std::vector<std::string> items) const {
    return detail::with_node<detail::AutoSuggestBoxWidget>(*this, [&](auto* box) {
        QStringList list;
        list.reserve(static_cast<qsizetype>(items.size()));
        for (const std::string& item : items) {
            list.append(detail::to_qstring(item));
        }
        box->set_suggestions(list);
    });
}

Result<std::vector<std::string>> AutoSuggestBox::ItemsSource() const {
    return detail::with_node<detail::AutoSuggestBoxWidget>(*this, [](auto* box) {
        std::vector<std::string> items;
        for (const QString& item : box->suggestions()) {
            items.push_back(detail::to_std(item));
        }
        return items;
    });
}

Result<bool> AutoSuggestBox::IsSuggestionListOpen() const {
    // Reports the popup itself, so it can be false although suggestions are set, for example when
    // they came without the focus in the box.
    return detail::with_node<detail::AutoSuggestBoxWidget>(
        *this, [](auto* box) { return box->completer()->popup()->isVisible(); });
}

Status AutoSuggestBox::TextChanged(
    std::function<void(const AutoSuggestBox&, const AutoSuggestBoxTextChangedEventArgs&)> handler)
    const {
    // Adds to the handlers already there rather than replacing them, so registering the same one
    // twice stores it twice.
    return detail::with_node<detail::AutoSuggestBoxWidget>(
        *this, [&](auto* box) { box->text_changed.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform

/*
 * Answers Qt's requests for an accessible interface to a button, so that press and toggle requests
 * arrive as real clicks. A factory handed to Qt either builds the interface or returns null, which
 * leaves the object to the next factory. The role is chosen once, while the interface is built;
 * state, name and actions are read from the live button at each request.
 */
#include "accessibility/accessible_buttons.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "controls/button_widgets.h"
#include "controls/selection_widgets.h"

namespace quorvel::platform::detail {

namespace {

QAccessible::Role role_of(QAbstractButton* button) {
    if (qobject_cast<QRadioButton*>(button) != nullptr) {
        return QAccessible::RadioButton;
    }
    if (qobject_cast<QCheckBox*>(button) != nullptr) {
        return QAccessible::CheckBox;
    }
    // The casts to the layer's own widgets come before the checkable test, since a checkable
    // selector item would otherwise be reported as a check box or radio button instead of a page
    // tab.
    if (dynamic_cast<SelectorBarItemWidget*>(button) != nullptr) {
        return QAccessible::PageTab;
    }
    if (dynamic_cast<HyperlinkButtonWidget*>(button) != nullptr) {
        return QAccessible::Link;
    }
    if (button->isCheckable()) {
        return button->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    return QAccessible::Button;
}

class AccessibleButton final : public QAccessibleWidget {
  public:
    explicit AccessibleButton(QAbstractButton* button)
        : QAccessibleWidget(button, role_of(button)) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        QAbstractButton* shown = button();
        if (shown->isCheckable()) {
            state.checkable = true;
            state.checked = shown->isChecked();
            // Only a page tab reports its checked state as selected too; role() gives the value
            // fixed in the constructor.
            state.selected = role() == QAccessible::PageTab && shown->isChecked();
        }
        state.pressed = shown->isDown();
        auto* push = qobject_cast<QPushButton*>(shown);
        state.defaultButton = push != nullptr && push->isDefault();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        QString told = QAccessibleWidget::text(kind);
        // A name found by the base class wins. The fallback is the caption without its mnemonic
        // marker: "&Open" is read as "Open".
        if (told.isEmpty() && kind == QAccessible::Name) {
            told = button()->text();
            told.remove(u'&');
        }
        return told;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << pressAction();
            if (button()->isCheckable()) {
                names << toggleAction();
            }
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // The early return covers the base class's actions as well, so a disabled button ignores
        // every action asked for here.
        if (!widget()->isEnabled()) {
            return;
        }
        if (action == pressAction() || action == toggleAction()) {
            // What a mouse click does, signals and checked state alike.
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* accessible_button(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (button == nullptr) {
        return nullptr;
    }
    // Buttons that open a menu keep Qt's interface, which offers "ShowMenu".
    auto* push = qobject_cast<QPushButton*>(button);
    auto* tool = qobject_cast<QToolButton*>(button);
    if ((push != nullptr && push->menu() != nullptr) ||
        (tool != nullptr && tool->menu() != nullptr)) {
        return nullptr;
    }
    // Qt's accessibility cache takes ownership of the returned interface and deletes it.
    return new AccessibleButton(button);
}

}  // namespace

void install_accessible_buttons() {
    QAccessible::installFactory(accessible_button);
}

}  // namespace quorvel::platform::detail

/*
 * Puts a masked line edit and a press-to-reveal eye button in one row of the labelled editor. The
 * echo mode of the line edit is the one record of whether the password is shown: the button, the
 * markup property and IsPasswordRevealed all write it. Each text change, typed or set by code,
 * raises the event for the handlers in password_changed. The public PasswordBox methods reach the
 * widget through with_node.
 */
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>

#include "controls/text_widgets.h"
#include "markup/markup_values.h"
#include "theme/font_properties.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

namespace {

// An eye, drawn for the reveal button.
QIcon eye_icon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme_colors().text_secondary, 2.2));
    QPainterPath outline;
    // Both lids run from (3, 16) to (29, 16). A quadratic curve gets halfway to its control point,
    // so they peak at y 9.5 and 22.5, which leaves room for the pupil between 11.5 and 20.5.
    outline.moveTo(3, 16);
    outline.quadTo(16, 3, 29, 16);
    outline.quadTo(16, 29, 3, 16);
    painter.drawPath(outline);
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    return QIcon(pixmap);
}

}  // namespace

PasswordBoxWidget::PasswordBoxWidget(QWidget* parent)
    : LabeledEditor(ElementKind::PasswordBox, parent),
      line_(new QLineEdit),
      peek_(new QToolButton) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    line_->setEchoMode(QLineEdit::Password);
    line_->setMinimumHeight(text_input_height);
    set_text_padding(*line_, default_text_padding, line_edit_style_inset);
    peek_->setIcon(eye_icon());
    peek_->setToolTip(QStringLiteral("Show password while pressed"));
    peek_->setAccessibleName(QStringLiteral("Reveal password"));
    // Pressing the button must not take the keyboard focus away from the line edit.
    peek_->setFocusPolicy(Qt::NoFocus);
    peek_->setAutoRaise(true);
    peek_->hide();
    row->addWidget(line_, 1);
    row->addWidget(peek_);
    column_->addLayout(row);
    setFocusProxy(line_);
    connect(line_, &QLineEdit::textChanged, this,
            [this] { raise_event(*this, password_changed, handle<PasswordBox>()); });
    connect(peek_, &QToolButton::pressed, line_, [this] { line_->setEchoMode(QLineEdit::Normal); });
    // Release masks the text whatever the echo mode was before the press.
    connect(peek_, &QToolButton::released, line_,
            [this] { line_->setEchoMode(QLineEdit::Password); });
}

// True means the property was applied, false that the name is not handled here, and an error that
// the value is unknown.
PropertyResult PasswordBoxWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Header") {
        set_header(text_value(value));
        return true;
    }
    if (name == u"PasswordRevealMode") {
        if (value == u"Peek") {
            peek_->setVisible(true);
        } else if (value == u"Hidden") {
            peek_->setVisible(false);
        } else if (value == u"Visible") {
            // With the text unmasked there is nothing to press for, so the button goes.
            peek_->setVisible(false);
            line_->setEchoMode(QLineEdit::Normal);
        } else {
            return std::unexpected(invalid_value(name, value));
        }
        return true;
    }
    return false;
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

Result<std::string> PasswordBox::Password() const {
    return detail::with_node<detail::PasswordBoxWidget>(
        *this, [](auto* box) { return detail::to_std(box->line()->text()); });
}

Status PasswordBox::Password(std::string_view value) const {
    return detail::with_node<detail::PasswordBoxWidget>(
        *this, [&](auto* box) { box->line()->setText(detail::to_qstring(value)); });
}

Result<std::string> PasswordBox::Header() const {
    return detail::with_node<detail::PasswordBoxWidget>(
        *this, [](auto* box) { return detail::to_std(box->header()); });
}

// Read from the echo mode, so it is also true while the eye button is held down.
Result<bool> PasswordBox::IsPasswordRevealed() const {
    return detail::with_node<detail::PasswordBoxWidget>(
        *this, [](auto* box) { return box->line()->echoMode() == QLineEdit::Normal; });
}

Status PasswordBox::IsPasswordRevealed(bool value) const {
    return detail::with_node<detail::PasswordBoxWidget>(*this, [&](auto* box) {
        box->line()->setEchoMode(value ? QLineEdit::Normal : QLineEdit::Password);
    });
}

// Handlers add up: a second call does not replace the first.
Status PasswordBox::PasswordChanged(std::function<void(const PasswordBox&)> handler) const {
    return detail::with_node<detail::PasswordBoxWidget>(
        *this, [&](auto* box) { box->password_changed.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform

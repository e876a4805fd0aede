/*
 * Backs the button-like controls with Qt widgets that are markup nodes at the same time. Markup
 * values enter through set_property(), which answers true for a name it took, false for a name it
 * does not know and an error for a value it cannot read. Qt's clicked and toggled signals are
 * passed on to the handler vectors kept on the widgets. The public handles at the end find their
 * widget through with_node(), then read its state, change it or append a handler.
 */
#include "controls/button_widgets.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>

#include <cmath>

#include "layout/panel_widgets.h"
#include "markup/markup_values.h"
#include "platform/buttons.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

namespace {

// Focus that a mouse click gave is not drawn; any other (Tab, a shortcut, a window coming back)
// is, as a ring inside the button's edge, so that the keyboard's place is always visible, also
// on a transparent or accent-coloured button.
bool rings_focus(const QFocusEvent* event) {
    return event->reason() != Qt::MouseFocusReason;
}

// The pen is 1.5 wide and centred on its path, so an inset of 1.25 leaves the ring's outer edge
// 1.25 - 0.75 = 0.5 pixels inside the widget, where it is not clipped.
void paint_focus_ring(QWidget* button) {
    QPainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme_colors().text_primary, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(button->rect()).adjusted(1.25, 1.25, -1.25, -1.25), 4, 4);
}

// Rounds to the nearest pixel instead of truncating: 5.6 gives 6, and a half goes away from zero,
// so 10.5 gives 11.
QMargins margins_of(const Thickness& t) {
    return {static_cast<int>(std::lround(t.left)), static_cast<int>(std::lround(t.top)),
            static_cast<int>(std::lround(t.right)), static_cast<int>(std::lround(t.bottom))};
}

PropertyResult set_checked_property(QAbstractButton* button, QStringView name, QStringView value) {
    if (name != u"IsChecked") {
        return false;
    }
    auto checked = parse_bool(value);
    if (!checked) {
        return std::unexpected(invalid_value(name, value));
    }
    button->setChecked(*checked);
    return true;
}

}  // namespace

ButtonWidget::ButtonWidget(QWidget* parent)
    : QPushButton(parent), Node(ElementKind::Button), content_layout_(new GridLayout) {
    use_control_alignment(*this);
    content_layout_->setContentsMargins(11, 5, 11, 6);
    // The widget owns the layout from here on, so content_layout_ is not deleted by hand.
    setLayout(content_layout_);
    // In a dialog Qt makes push buttons auto-default, and Enter pressed in another field could
    // then click one of them.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this,
            [this] { raise_event(*this, click, handle<UIElement>()); });
}

PropertyResult ButtonWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Background") {
        auto brush = parse_brush(value);
        if (!brush) {
            return std::unexpected(brush.error());
        }
        // A fully transparent brush is shown as a flat button, whose panel Qt leaves out while it
        // is not pressed; the palette stays as it was.
        if (brush->alpha() == 0) {
            setFlat(true);
        } else {
            // A disabled button keeps the theme's disabled fill.
            QPalette colors = palette();
            colors.setColor(QPalette::Active, QPalette::Button, *brush);
            colors.setColor(QPalette::Inactive, QPalette::Button, *brush);
            setPalette(colors);
        }
        return true;
    }
    if (name == u"BorderThickness") {
        return parse_size(value) ? PropertyResult(true)
                                 : std::unexpected(invalid_value(name, value));
    }
    return false;
}

void ButtonWidget::set_padding(const Thickness& padding) {
    content_layout_->setContentsMargins(margins_of(padding));
}

void ButtonWidget::set_content(Node& content) {
    QWidget* widget = content.view();
    // The button, not its content, takes clicks, hover and focus.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    // A button centres its content unless the content asks otherwise.
    if (content.horizontal_alignment == HorizontalAlignment::Stretch) {
        // Stretch counts as no request here, and other values are kept. This is settled before
        // adopt_child() places the content.
        content.horizontal_alignment = HorizontalAlignment::Center;
    }
    if (content.vertical_alignment == VerticalAlignment::Stretch) {
        content.vertical_alignment = VerticalAlignment::Center;
    }
    adopt_child(*content_layout_, 0, content);
}

// Null while the button has no content; Button::Content() turns that into an empty UIElement.
Node* ButtonWidget::content() const {
    return node_of(content_layout_->widget_at(0));
}

// Builds on the palette the button has now and remembers the choice, so that is_accent() tells
// which buttons need this call again after a theme change.
void ButtonWidget::set_accent() {
    accent_ = true;
    setPalette(accent_palette(palette()));
}

void ButtonWidget::paintEvent(QPaintEvent* event) {
    // The base goes first, otherwise its panel would cover the ring.
    QPushButton::paintEvent(event);
    if (focus_ring_ && hasFocus()) {
        paint_focus_ring(this);
    }
}

void ButtonWidget::focusInEvent(QFocusEvent* event) {
    // Set before the base handler, which asks for the repaint that reads it.
    focus_ring_ = rings_focus(event);
    QPushButton::focusInEvent(event);
}

void ButtonWidget::focusOutEvent(QFocusEvent* event) {
    focus_ring_ = false;
    QPushButton::focusOutEvent(event);
}

// QPushButton measures its own text and icon, not a layout, so the hint comes from the content
// layout, and from Qt while that layout is empty. The result is at least 32 in both directions:
// content of 20 x 40 gives 32 x 40.
QSize ButtonWidget::sizeHint() const {
    QSize inner = content_layout_->sizeHint();
    if (content_layout_->count() == 0) {
        inner = QPushButton::sizeHint();
    }
    return inner.expandedTo(QSize(32, 32));
}

// The minimum equals the hint, so that a crowded parent layout does not squeeze the content.
QSize ButtonWidget::minimumSizeHint() const {
    return sizeHint();
}

HyperlinkButtonWidget::HyperlinkButtonWidget(QWidget* parent)
    : QPushButton(parent), Node(ElementKind::HyperlinkButton) {
    use_control_alignment(*this);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this,
            [this] { raise_event(*this, click, handle<UIElement>()); });
}

PropertyResult HyperlinkButtonWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Content") {
        setText(text_value(value));
        return true;
    }
    return false;
}

void HyperlinkButtonWidget::set_padding(const Thickness& padding) {
    padding_ = padding;
    // sizeHint() depends on the padding, so the parent layout has to ask for it again.
    updateGeometry();
}

QSize HyperlinkButtonWidget::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    const QMargins m = margins_of(padding_);
    // The extra 2 is one pixel on each side, which paintEvent() takes off again. Text of 80 x 16
    // with the default padding gives 80 + 22 + 2 = 104 by 16 + 11 + 2 = 29.
    return {text.width() + m.left() + m.right() + 2, text.height() + m.top() + m.bottom() + 2};
}

// Draws the text alone and does not call the base class, so no button panel appears. The underline
// marks hover and focus alike, whatever gave the focus.
void HyperlinkButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont link = font();
    link.setUnderline(underMouse() || hasFocus());
    painter.setFont(link);
    QColor color = theme_colors().accent_text;
    if (isDown()) {
        color = color.lighter(140);
    }
    painter.setPen(isEnabled() ? color : theme_colors().text_disabled);
    const QMargins m = margins_of(padding_);
    painter.drawText(rect().marginsRemoved(m).adjusted(1, 1, -1, -1),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

CheckBoxWidget::CheckBoxWidget(QWidget* parent) : QCheckBox(parent), Node(ElementKind::CheckBox) {
    use_control_alignment(*this);
    // toggled fires on a change of state, whether from the user or from code, and not when the
    // same value is set again.
    connect(this, &QCheckBox::toggled, this,
            [this] { raise_event(*this, checked_changed, handle<CheckBox>()); });
}

PropertyResult CheckBoxWidget::set_property(QStringView name, QStringView value) {
    return set_checked_property(this, name, value);
}

RadioButtonWidget::RadioButtonWidget(QWidget* parent)
    : QRadioButton(parent), Node(ElementKind::RadioButton) {
    use_control_alignment(*this);
}

PropertyResult RadioButtonWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Content") {
        setText(text_value(value));
        return true;
    }
    // Goes through set_checked() and not the helper above, so that a false value also clears a
    // button that is checked.
    if (name == u"IsChecked") {
        auto checked = parse_bool(value);
        if (!checked) {
            return std::unexpected(invalid_value(name, value));
        }
        set_checked(*checked);
        return true;
    }
    return false;
}

void RadioButtonWidget::set_checked(bool checked) {
    if (!checked && isChecked()) {
        // While auto-exclusive is on, Qt ignores setChecked(false) on the group's checked button.
        // Lifting it for one call leaves the group with nothing checked. It must come back on, or
        // checking this button later would no longer clear its siblings.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
        return;
    }
    setChecked(checked);
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::with_node;

// A button without content is no error: the result holds an empty UIElement.
Result<UIElement> Button::Content() const {
    return with_node<detail::ButtonWidget>(*this, [](auto* button) {
        detail::Node* content = button->content();
        return content != nullptr ? content->template handle<UIElement>() : UIElement();
    });
}

// Handlers add up: a further call appends and leaves the earlier ones in place.
Status Button::Click(std::function<void(const UIElement&)> handler) const {
    return with_node<detail::ButtonWidget>(
        *this, [&](auto* button) { button->click.push_back(std::move(handler)); });
}

Result<std::string> HyperlinkButton::Content() const {
    return with_node<detail::HyperlinkButtonWidget>(
        *this, [](auto* button) { return detail::to_std(button->text()); });
}

Status HyperlinkButton::Click(std::function<void(const UIElement&)> handler) const {
    return with_node<detail::HyperlinkButtonWidget>(
        *this, [&](auto* button) { button->click.push_back(std::move(handler)); });
}

Result<bool> CheckBox::IsChecked() const {
    return with_node<detail::CheckBoxWidget>(*this, [](auto* box) { return box->isChecked(); });
}

// setChecked() emits toggled on a change, so a value set from code raises CheckedChanged as well.
Status CheckBox::IsChecked(bool value) const {
    return with_node<detail::CheckBoxWidget>(*this, [&](auto* box) { box->setChecked(value); });
}

Status CheckBox::CheckedChanged(std::function<void(const CheckBox&)> handler) const {
    return with_node<detail::CheckBoxWidget>(
        *this, [&](auto* box) { box->checked_changed.push_back(std::move(handler)); });
}

Result<std::string> RadioButton::Content() const {
    return with_node<detail::RadioButtonWidget>(
        *this, [](auto* button) { return detail::to_std(button->text()); });
}

Result<bool> RadioButton::IsChecked() const {
    return with_node<detail::RadioButtonWidget>(*this,
                                                [](auto* button) { return button->isChecked(); });
}

// Uses set_checked(), so false can leave the whole group unchecked.
Status RadioButton::IsChecked(bool value) const {
    return with_node<detail::RadioButtonWidget>(*this,
                                                [&](auto* button) { button->set_checked(value); });
}

}  // namespace quorvel::platform

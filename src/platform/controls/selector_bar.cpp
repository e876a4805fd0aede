/*
 * Draws a row of text buttons and manages which of them is selected. The selection is stored
 * nowhere but in the items' own checked flags, and the bar finds it by walking its row. For items
 * in a bar, clicks, the public setters and the insertion of a checked item all go through
 * select(), which unchecks the others. Handlers in selection_changed run after the flags are
 * updated.
 */
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include "controls/selection_widgets.h"
#include "layout/panel_widgets.h"
#include "markup/markup_values.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

SelectorBarItemWidget::SelectorBarItemWidget(QWidget* parent)
    : QAbstractButton(parent), Node(ElementKind::SelectorBarItem) {
    // Checkable gives the item its selected flag; since nextCheckState() does nothing, the clicked
    // handler below is what sets it.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Selection goes through the bar so that exactly one item is selected.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (SelectorBarWidget* owner = bar()) {
            owner->select(this);
        } else {
            setChecked(true);
        }
    });
}

PropertyResult SelectorBarItemWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Text") {
        setText(text_value(value));
        return true;
    }
    if (name == u"IsSelected") {
        auto selected = parse_bool(value);
        if (!selected) {
            return std::unexpected(invalid_value(name, value));
        }
        // Sets the flag without telling a bar or raising an event; insert() later makes a checked
        // item the bar's selection.
        setChecked(*selected);
        return true;
    }
    return false;
}

SelectorBarWidget* SelectorBarItemWidget::bar() const {
    return dynamic_cast<SelectorBarWidget*>(parentWidget());
}

// Measures in DemiBold, the weight of a selected item, so that selecting does not change the
// width. An advance of 50 gives 74 by 40. The cached hint starts invalid, which forces the first
// measurement.
QSize SelectorBarItemWidget::sizeHint() const {
    if (hint_.isValid() && hinted_text_ == text() && hinted_font_ == font()) {
        return hint_;
    }
    QFont shown = font();
    shown.setWeight(QFont::DemiBold);
    const int advance = QFontMetrics(shown).horizontalAdvance(text());
    hinted_text_ = text();
    hinted_font_ = font();
    hint_ = {advance + 24, 40};
    return hint_;
}

void SelectorBarItemWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& colors = theme_colors();
    const QRectF box = QRectF(rect()).adjusted(2, 4, -2, -4);
    if (underMouse() && isEnabled()) {
        QPainterPath hover;
        hover.addRoundedRect(box, 4, 4);
        painter.fillPath(hover, colors.subtle_fill);
    }
    if (keyboard_focus_ && hasFocus()) {
        painter.setPen(QPen(colors.text_primary, 1.5));
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
    QFont shown = font();
    if (isChecked()) {
        shown.setWeight(QFont::DemiBold);
    }
    painter.setFont(shown);
    const QColor text_color = !isEnabled()  ? colors.text_disabled
                              : isChecked() ? colors.text_primary
                                            : colors.text_secondary;
    painter.setPen(text_color);
    // The rectangle stops 4 pixels short of the bottom, which centres the text 2 pixels higher,
    // away from the pill.
    painter.drawText(rect().adjusted(0, 0, 0, -4), Qt::AlignCenter, text());
    if (isChecked()) {
        // The selection mark: a short accent pill under the text.
        const double mark = std::min(24.0, width() - 16.0);
        // At width 74 the pill is 24 wide and starts at x 25; at width 30 it shrinks to 14 and
        // starts at 8. In a height of 40 it covers y 35 to 38.
        QPainterPath pill;
        pill.addRoundedRect(QRectF((width() - mark) / 2, height() - 5, mark, 3), 1.5, 1.5);
        painter.fillPath(pill, isEnabled() ? colors.accent : colors.accent_disabled);
    }
}

void SelectorBarItemWidget::enterEvent(QEnterEvent* event) {
    // The hover fill reads underMouse() while painting, so entering needs a repaint, as leaving
    // does below.
    update();
    QAbstractButton::enterEvent(event);
}

void SelectorBarItemWidget::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void SelectorBarItemWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Focus from a mouse click or window activation leaves the flag false, so no focus ring is
    // drawn.
    keyboard_focus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void SelectorBarItemWidget::focusOutEvent(QFocusEvent* event) {
    keyboard_focus_ = false;
    QAbstractButton::focusOutEvent(event);
}

SelectorBarWidget::SelectorBarWidget(QWidget* parent)
    : QWidget(parent), Node(ElementKind::SelectorBar), row_(new StackLayout) {
    row_->orientation = Qt::Horizontal;
    row_->setContentsMargins(0, 0, 0, 0);
    setLayout(row_);
}

ItemHost* SelectorBarWidget::items(VectorId id) {
    return id == VectorId::SelectorBarItems ? this : nullptr;
}

void SelectorBarWidget::select(SelectorBarItemWidget* item) {
    // Must be read before the loop, which clears the flag that marks the old selection.
    SelectorBarItemWidget* before = selected();
    for (int i = 0; i < row_->count(); ++i) {
        auto* each = dynamic_cast<SelectorBarItemWidget*>(row_->widget_at(i));
        if (each != nullptr && each != item && each->isChecked()) {
            each->setChecked(false);
        }
    }
    if (item != nullptr) {
        item->setChecked(true);
    }
    // Selecting the selected item again raises nothing. The event comes last so that handlers read
    // the new selection.
    if (before != item) {
        raise_event(*this, selection_changed, handle<SelectorBar>());
    }
}

SelectorBarItemWidget* SelectorBarWidget::selected() const {
    for (int i = 0; i < row_->count(); ++i) {
        auto* each = dynamic_cast<SelectorBarItemWidget*>(row_->widget_at(i));
        if (each != nullptr && each->isChecked()) {
            return each;
        }
    }
    return nullptr;
}

std::uint32_t SelectorBarWidget::size() const {
    return static_cast<std::uint32_t>(row_->count());
}

Node* SelectorBarWidget::at(std::uint32_t index) const {
    return node_of(row_->widget_at(static_cast<int>(index)));
}

bool SelectorBarWidget::accepts(const Node& node) const {
    return node.kind() == ElementKind::SelectorBarItem;
}

// The node must have passed accepts(), because the cast result is used without a check.
Status SelectorBarWidget::insert(std::uint32_t index, Node& node) {
    auto* item = dynamic_cast<SelectorBarItemWidget*>(&node);
    const bool selecting = item->isChecked();
    adopt_child(*row_, static_cast<int>(index), node);
    // An item that arrives checked takes over the selection, so the others are unchecked.
    if (selecting) {
        select(item);
    }
    return {};
}

Node* SelectorBarWidget::take(std::uint32_t index) {
    QWidget* widget = row_->widget_at(static_cast<int>(index));
    // selected() walks the row, so this has to be asked before the item leaves it.
    const bool was_selected = widget == selected();
    // takeAt() hands over ownership of the layout item, which is deleted here; the widget it held
    // lives on and is returned as a node.
    delete row_->takeAt(static_cast<int>(index));
    widget->hide();
    if (was_selected) {
        raise_event(*this, selection_changed, handle<SelectorBar>());
    }
    return node_of(widget);
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::SelectorBarItemWidget;
using detail::SelectorBarWidget;
using detail::with_node;

Result<std::string> SelectorBarItem::Text() const {
    return with_node<SelectorBarItemWidget>(
        *this, [](auto* item) { return detail::to_std(item->text()); });
}

Result<bool> SelectorBarItem::IsSelected() const {
    return with_node<SelectorBarItemWidget>(*this, [](auto* item) { return item->isChecked(); });
}

Status SelectorBarItem::IsSelected(bool value) const {
    return with_node<SelectorBarItemWidget>(*this, [&](SelectorBarItemWidget* item) {
        SelectorBarWidget* bar = item->bar();
        if (bar == nullptr) {
            item->setChecked(value);
        } else if (value) {
            bar->select(item);
        } else if (item->isChecked()) {
            // Deselecting the selected item leaves the bar with no selection; for an item that is
            // not selected nothing happens, so the real selection stays.
            bar->select(nullptr);
        }
    });
}

Result<std::optional<SelectorBarItem>> SelectorBar::SelectedItem() const {
    return with_node<SelectorBarWidget>(*this, [](auto* bar) -> std::optional<SelectorBarItem> {
        SelectorBarItemWidget* item = bar->selected();
        if (item == nullptr) {
            return std::nullopt;
        }
        return item->template handle<SelectorBarItem>();
    });
}

Status SelectorBar::SelectedItem(const SelectorBarItem& item) const {
    auto bar = detail::resolve<SelectorBarWidget>(*this);
    auto chosen = detail::resolve<SelectorBarItemWidget>(item);
    // When both handles fail to resolve, the bar's error is the one returned.
    if (!bar || !chosen) {
        return std::unexpected(!bar ? bar.error() : chosen.error());
    }
    // select() would uncheck this bar's items and then check a stranger, so an item of another
    // bar, or of none, is refused first.
    if ((*chosen)->bar() != *bar) {
        return std::unexpected(
            detail::error_with(invalid_argument_code, "The item is not in this SelectorBar."));
    }
    (*bar)->select(*chosen);
    return {};
}

Status SelectorBar::SelectionChanged(std::function<void(const SelectorBar&)> handler) const {
    return with_node<SelectorBarWidget>(
        *this, [&](auto* bar) { bar->selection_changed.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform

/*
 * Panels here are one object seen three ways: a QWidget to Qt, a Node to the markup and, through
 * LayoutItemHost, a list of children, all resting on a single ChildLayout. Children enter through
 * the host, which hands each to adopt_child so that insertion and visibility are settled together.
 * Attributes enter through set_property, which answers true for a name it applied, false for a
 * name it does not know and an error for a value it cannot parse. The border folds its stroke into
 * the padding, while the scroll viewer wraps one content widget in a QScrollArea.
 */
#include "layout/panel_widgets.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

#include <cmath>

#include "platform/panels.h"
#include "theme/rounded_frame.h"

namespace quorvel::platform::detail {

// The list names what is refused, so a kind newly added to ElementKind counts as a visual child
// until it gets a case here.
bool is_visual_child_kind(ElementKind kind) {
    switch (kind) {
        case ElementKind::ComboBoxItem:
        case ElementKind::SelectorBarItem:
        case ElementKind::MenuBarItem:
        case ElementKind::MenuFlyout:
        case ElementKind::MenuFlyoutItem:
        case ElementKind::MenuFlyoutSeparator:
        case ElementKind::KeyboardAccelerator:
        case ElementKind::ContentDialog:
        case ElementKind::TabViewItem:
        case ElementKind::Window:
            return false;
        default:
            return true;
    }
}

// Insertion comes first because it reparents the widget, and reparenting changes what isHidden()
// answers. A widget that take() hid explicitly is still hidden after the move, so it comes back
// through the show() branch.
void adopt_child(ChildLayout& layout, int index, Node& child) {
    QWidget* widget = child.view();
    layout.insert_node(index, child);
    // A child of a hidden parent shows along with it; showing it now would lay it out for
    // nothing. Only a child that is hidden (moved into a shown parent) needs show().
    if (child.collapsed()) {
        // An explicit hide() outlasts the showing of the parent, so a collapsed child stays out of
        // sight when its panel appears.
        widget->hide();
    } else if (widget->isHidden()) {
        widget->show();
    }
}

// isVisible() is also false while an ancestor is hidden, so a child of a panel not yet shown waits
// too.
bool polish_can_wait(const QWidget* widget, const QEvent* event) {
    return event->type() == QEvent::PolishRequest && !widget->isVisible();
}

// Returning true marks the postponed request as handled, so QWidget::event never sees it; other
// events take the usual path.
bool PanelWidget::event(QEvent* event) {
    return polish_can_wait(this, event) || QWidget::event(event);
}

// Hidden first, because a widget without a parent is a window of its own. From then on no parent
// deletes it, so the caller must see to its lifetime.
void orphan_widget(QWidget* widget) {
    widget->hide();
    widget->setParent(nullptr);
}

std::uint32_t LayoutItemHost::size() const {
    return static_cast<std::uint32_t>(layout_->count());
}

// The host keeps no list of its own: the layout's order is the order of the children.
Node* LayoutItemHost::at(std::uint32_t index) const {
    return node_of(layout_->widget_at(static_cast<int>(index)));
}

bool LayoutItemHost::accepts(const Node& node) const {
    return is_visual_child_kind(node.kind());
}

// Checks neither the kind nor the index; accepts() is the separate test for the kind.
Status LayoutItemHost::insert(std::uint32_t index, Node& node) {
    adopt_child(*layout_, static_cast<int>(index), node);
    return {};
}

Status LayoutItemHost::insert_all(std::uint32_t index, std::span<Node* const> nodes) {
    // A child shown in a shown panel lays out that panel and every one above it at once, so
    // thousands of rows would each lay out all the rows before them. With the panel's layout
    // off while they go in, it lays them out once, when it is turned on again.
    const bool was_enabled = layout_->isEnabled();
    layout_->setEnabled(false);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Adding i keeps the given order: three nodes inserted at 2 land at 2, 3 and 4, and the
        // child that was at 2 moves to 5.
        adopt_child(*layout_, static_cast<int>(index + i), *nodes[i]);
    }
    // Restores the earlier state instead of passing true, so a layout that was already off stays
    // off.
    layout_->setEnabled(was_enabled);
    layout_->invalidate();
    return {};
}

// The index must be below size(). The widget is fetched before its item is deleted; deleting the
// item leaves the widget alive. Unlike orphan_widget this does not clear the parent, only hides
// the widget.
Node* LayoutItemHost::take(std::uint32_t index) {
    QWidget* widget = layout_->widget_at(static_cast<int>(index));
    delete layout_->takeAt(static_cast<int>(index));
    widget->hide();
    return node_of(widget);
}

// Subclasses pass a fresh layout without a parent, and setLayout() makes this widget its owner.
// The margins are zeroed because Qt would otherwise use the style's defaults as padding.
PanelWidget::PanelWidget(ElementKind kind, ChildLayout* layout, QWidget* parent)
    : QWidget(parent), Node(kind), layout_(layout), host_(layout) {
    layout_->setContentsMargins(0, 0, 0, 0);
    setLayout(layout_);
}

// A border holds a single child, so it offers no Children vector even though it has a host like
// the other panels.
ItemHost* PanelWidget::items(VectorId id) {
    return id == VectorId::Children && kind() != ElementKind::Border ? &host_ : nullptr;
}

// Padding becomes the layout's contents margins, each side rounded to whole pixels with halves
// away from zero: 2.5 becomes 3.
void PanelWidget::set_padding(const Thickness& padding) {
    layout_->setContentsMargins(static_cast<int>(std::lround(padding.left)),
                                static_cast<int>(std::lround(padding.top)),
                                static_cast<int>(std::lround(padding.right)),
                                static_cast<int>(std::lround(padding.bottom)));
}

// grid() casts layout_ to GridLayout without a check, so the layout created here must be of that
// type.
GridWidget::GridWidget(QWidget* parent) : PanelWidget(ElementKind::Grid, new GridLayout, parent) {}

PropertyResult GridWidget::set_property(QStringView name, QStringView value) {
    if (name == u"RowSpacing" || name == u"ColumnSpacing") {
        auto spacing = parse_size(value);
        if (!spacing) {
            return std::unexpected(invalid_value(name, value));
        }
        (name == u"RowSpacing" ? grid()->row_spacing : grid()->column_spacing) =
            static_cast<int>(std::lround(*spacing));
        return true;
    }
    return false;
}

StackPanelWidget::StackPanelWidget(QWidget* parent)
    : PanelWidget(ElementKind::StackPanel, new StackLayout, parent) {}

// A value that does not parse returns before the assignment, so the earlier setting stands.
PropertyResult StackPanelWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Spacing") {
        auto spacing = parse_size(value);
        if (!spacing) {
            return std::unexpected(invalid_value(name, value));
        }
        stack()->spacing_pixels = static_cast<int>(std::lround(*spacing));
        return true;
    }
    if (name == u"Orientation") {
        auto orientation = parse_orientation(value);
        if (!orientation) {
            return std::unexpected(invalid_value(name, value));
        }
        stack()->orientation = *orientation;
        return true;
    }
    return false;
}

BorderWidget::BorderWidget(QWidget* parent)
    : PanelWidget(ElementKind::Border, new GridLayout, parent) {}

PropertyResult BorderWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Background" || name == u"BorderBrush") {
        auto brush = parse_brush(value);
        if (!brush) {
            return std::unexpected(brush.error());
        }
        (name == u"Background" ? background : border_brush) = *brush;
        // Colours do not affect the geometry, so a repaint is enough.
        update();
        return true;
    }
    if (name == u"BorderThickness" || name == u"CornerRadius") {
        auto size = parse_size(value);
        if (!size) {
            return std::unexpected(invalid_value(name, value));
        }
        (name == u"BorderThickness" ? border_thickness_ : corner_radius_) = *size;
        // Thickness takes room from the child, so the margins are worked out again; a new radius
        // passes through here too but leaves them as they were.
        update_margins();
        update();
        return true;
    }
    return false;
}

// The padding is kept without the stroke, so that a later change of thickness can be added to the
// original value.
void BorderWidget::set_padding(const Thickness& padding) {
    padding_ = padding;
    update_margins();
}

// Padding 8 with thickness 1 gives margins of 9. The call names PanelWidget because the plain name
// would reach the override above, which calls this method again without end.
void BorderWidget::update_margins() {
    const double b = border_thickness_;
    PanelWidget::set_padding(
        Thickness{padding_.left + b, padding_.top + b, padding_.right + b, padding_.bottom + b});
}

void BorderWidget::paintEvent(QPaintEvent*) {
    if (background.alpha() == 0 && (border_brush.alpha() == 0 || border_thickness_ <= 0)) {
        return;
    }
    QPainter painter(this);
    paint_rounded_frame(painter, rect(),
                        {background, border_brush, border_thickness_, corner_radius_});
}

ScrollViewerWidget::ScrollViewerWidget(QWidget* parent)
    : QScrollArea(parent), Node(ElementKind::ScrollViewer) {
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which matters as there is no horizontal scroll bar
    // to reach anything wider.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab goes to the controls inside, which scroll into view when focused; the scroll area
    // itself would be a stop that shows nothing.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

PropertyResult ScrollViewerWidget::set_property(QStringView name, QStringView value) {
    if (name == u"VerticalScrollBarVisibility") {
        auto policy = parse_scroll_bar_visibility(value);
        if (!policy) {
            return std::unexpected(invalid_value(name, value));
        }
        setVerticalScrollBarPolicy(*policy);
        return true;
    }
    return false;
}

void ScrollViewerWidget::set_content(QWidget* content) {
    // setWidget() turns the content's background fill on, so switching it off has to come
    // afterwards. It also takes ownership of the content and deletes the widget it replaces.
    setWidget(content);
    // QScrollArea paints the content opaque; the card behind must show through.
    content->setAutoFillBackground(false);
}

// QScrollArea caps its own hint; this one asks for the content's whole natural size, and for
// nothing while there is no content.
QSize ScrollViewerWidget::sizeHint() const {
    QWidget* content = widget();
    if (content == nullptr) {
        return {0, 0};
    }
    return content->sizeHint();
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

// An unresolved handle is an error, but a border without a child is not: it gives an empty
// UIElement.
Result<UIElement> Border::Child() const {
    auto border = detail::resolve<detail::BorderWidget>(*this);
    if (!border) {
        return std::unexpected(border.error());
    }
    detail::Node* child = detail::node_of((*border)->child_layout()->widget_at(0));
    return child != nullptr ? child->handle<UIElement>() : UIElement();
}

}  // namespace quorvel::platform

/*
 * Implements a scrolling list with at most one selected row. ListViewWidget is the scroll area and
 * owns the selection; ListContent sits inside it, paints the highlight and receives the mouse,
 * because the rows let it through. Mouse, keyboard and public setter all end in select(), which
 * scrolls, repaints and raises the event. Inserting or taking a row shifts selected_ so that it
 * stays on the same row. Scrolling and resizing ask the rows layout to realize what is now in
 * view.
 */
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>

#include <cmath>

#include "accessibility/accessibility.h"
#include "controls/selection_widgets.h"
#include "layout/panel_widgets.h"
#include "markup/markup_values.h"
#include "theme/font_properties.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

ListContent::ListContent(ListViewWidget* list)
    : list_(list), rows_(new ListRowsLayout([list, this] {
          // The visible part in content coordinates. Scrolling moves the content up, so y() = -300
          // means that the view starts at 300.
          return QRect(QPoint(0, -y()), list->viewport()->size());
      })) {
    rows_->setContentsMargins(0, 0, 0, 0);
    setLayout(rows_);
}

// Gives the first row under the point, or -1. Rows with an empty rectangle are skipped, and 4
// pixels on either side of a row still count as the row.
int ListContent::row_at(const QPoint& point) const {
    for (int i = 0; i < rows_->count(); ++i) {
        const QRect row = rows_->row_rect(i);
        if (!row.isEmpty() && row.adjusted(-4, 0, 4, 0).contains(point)) {
            return i;
        }
    }
    return -1;
}

void ListContent::paintEvent(QPaintEvent*) {
    const QRect row = rows_->row_rect(list_->selected_index());
    if (row.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& colors = theme_colors();
    // Wider than the row by 8 pixels on both sides. It is drawn on the parent of the row widgets,
    // so it lies beneath them.
    const QRectF box = QRectF(row).adjusted(-8, 1, 8, -1);
    QPainterPath fill;
    fill.addRoundedRect(box, 4, 4);
    painter.fillPath(fill, colors.subtle_fill);
    QPainterPath pill;
    // At most 16 high, and shorter in low rows: a 40 pixel row has a box of 38 and a mark of 16, a
    // 20 pixel row a box of 18 and a mark of 10.
    const double mark = std::min(16.0, box.height() - 8);
    pill.addRoundedRect(QRectF(box.left(), box.center().y() - mark / 2, 3, mark), 1.5, 1.5);
    painter.fillPath(pill, list_->isEnabled() ? colors.accent : colors.accent_disabled);
}

void ListContent::mousePressEvent(QMouseEvent* event) {
    // The press lands on the content, so focus is passed to the list by hand; the list handles the
    // keys.
    list_->setFocus(Qt::MouseFocusReason);
    const int row = row_at(event->position().toPoint());
    if (row >= 0) {
        list_->select(row);
    }
}

void ListContent::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = row_at(event->position().toPoint());
    if (row >= 0) {
        // Qt sends a double click in place of the second press, so the row is selected here too,
        // before the handlers run.
        list_->select(row);
        list_->double_tapped_row(row);
    }
}

bool ListContent::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The rows are transparent to the mouse, so Qt asks this widget for the tooltip and the
        // row is looked up from the position.
        Node* row = node_of(rows_->widget_at(row_at(help->pos())));
        if (row != nullptr && !row->tool_tip.isEmpty()) {
            // The row's own tooltip, which is already in the form Qt shows as plain text.
            QToolTip::showText(help->globalPos(), row->view()->toolTip(), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

ListViewWidget::ListViewWidget(QWidget* parent)
    : QScrollArea(parent), Node(ElementKind::ListView), content_(new ListContent(this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setWidget(content_);
    // Must follow setWidget(), which turns the content's background filling on.
    content_->setAutoFillBackground(false);
    // The 12 pixels at the sides leave room for the highlight, which reaches 8 pixels beyond the
    // row.
    content_->setContentsMargins(12, 0, 12, 0);
}

PropertyResult ListViewWidget::set_property(QStringView name, QStringView value) {
    if (name == u"SelectionMode") {
        if (value == u"Single") {
            selectable_ = true;
        } else if (value == u"None") {
            selectable_ = false;
        } else {
            return std::unexpected(invalid_value(name, value));
        }
        return true;
    }
    return false;
}

void ListViewWidget::set_padding(const Thickness& padding) {
    // Applies to the rows layout; the side margins of content_ itself stay. Fractions are cut off,
    // so 4.7 gives 4.
    content_->rows()->setContentsMargins(
        static_cast<int>(padding.left), static_cast<int>(padding.top),
        static_cast<int>(padding.right), static_cast<int>(padding.bottom));
}

ItemHost* ListViewWidget::items(VectorId id) {
    return id == VectorId::ListItems ? this : nullptr;
}

// An index out of range, or any index while SelectionMode is None, means no selection. Selecting
// the current row again raises nothing. The event comes last, so handlers already read the new
// index.
void ListViewWidget::select(int index) {
    if (!selectable_ || index < -1 || index >= content_->rows()->count()) {
        index = -1;
    }
    if (index == selected_) {
        return;
    }
    selected_ = index;
    bring_into_view(index);
    content_->update();
    list_selection_changed(this, content_->rows()->widget_at(index));
    raise_event(*this, selection_changed, handle<ListView>());
}

// The row number is not passed on; ListContent has called select() for the row before this.
void ListViewWidget::double_tapped_row(int) {
    raise_event(*this, double_tapped, handle<ListView>());
}

std::uint32_t ListViewWidget::size() const {
    return static_cast<std::uint32_t>(content_->rows()->count());
}

Node* ListViewWidget::at(std::uint32_t index) const {
    return node_of(content_->rows()->widget_at(static_cast<int>(index)));
}

bool ListViewWidget::accepts(const Node& node) const {
    return is_visual_child_kind(node.kind());
}

void ListViewWidget::bring_into_view(int index) {
    if (content_->rows()->widget_at(index) == nullptr) {
        return;
    }
    // Rows just inserted may have no place yet, so the layout runs before their rectangle is read.
    content_->layout()->activate();
    const QRect row = content_->rows()->row_rect(index);
    if (!row.isEmpty()) {
        // Aims at the row's centre with half its height as margin, so that a 40 pixel row asks for
        // 20 above and below and comes into view whole.
        ensureVisible(row.center().x(), row.center().y(), 0, row.height() / 2);
    }
    // Also needed when nothing had to scroll, as scrollContentsBy() is not called then.
    content_->rows()->realize_visible();
}

void ListViewWidget::scrollContentsBy(int dx, int dy) {
    // The base moves the content first; the visible rectangle is computed from its new position.
    QScrollArea::scrollContentsBy(dx, dy);
    content_->rows()->realize_visible();
}

void ListViewWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    content_->rows()->realize_visible();
}

Status ListViewWidget::insert(std::uint32_t index, Node& node) {
    // The list, not the row, takes clicks; tool tips are shown for the row under the pointer.
    QWidget* row = node.view();
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    content_->rows()->insert_node(static_cast<int>(index), node);
    // Hidden until the layout finds it in view; a refresh adds hundreds of rows at once.
    row->hide();
    // Keeps the selection on the same row: with row 3 selected, inserting at 1 or at 3 makes it 4.
    // No event is raised, and -1 stays -1.
    if (selected_ >= static_cast<int>(index)) {
        ++selected_;
    }
    content_->update();
    return {};
}

// Hands the row back to the caller. The index must be that of an existing row.
Node* ListViewWidget::take(std::uint32_t index) {
    QWidget* row = content_->rows()->widget_at(static_cast<int>(index));
    // Deletes the layout item; the row widget lives on.
    delete content_->rows()->takeAt(static_cast<int>(index));
    row->hide();
    // Undoes what insert() set, so the element reacts to the mouse again wherever it goes next.
    row->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const int removed = static_cast<int>(index);
    if (selected_ == removed) {
        selected_ = -1;
        raise_event(*this, selection_changed, handle<ListView>());
    } else if (selected_ > removed) {
        // Same row, new number: with row 5 selected, taking row 2 makes it 4.
        --selected_;
    }
    content_->update();
    return node_of(row);
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
    KeyRoutedEventArgs args{virtual_key_of(event->key()), false,
                            event->modifiers().testFlag(Qt::ShiftModifier)};
    // Handlers see the key before the list does, and setting handled keeps the list from acting on
    // it.
    raise_event(*this, key_down, handle<ListView>(), args);
    if (args.handled) {
        return;
    }
    // Read after the handlers, which may have added or removed rows.
    const int count = content_->rows()->count();
    switch (event->key()) {
        case Qt::Key_Down:
            // Stops at the last row. In an empty list min(0, -1) gives -1, which is no selection.
            select(std::min(selected_ + 1, count - 1));
            return;
        case Qt::Key_Up:
            // From no selection or the first row this goes to row 0; from row 3 it goes to 2.
            select(selected_ <= 0 ? (count > 0 ? 0 : -1) : selected_ - 1);
            return;
        case Qt::Key_Home:
            select(count > 0 ? 0 : -1);
            return;
        case Qt::Key_End:
            select(count - 1);
            return;
        default:
            QScrollArea::keyPressEvent(event);
    }
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

using detail::ListViewWidget;
using detail::with_node;

Result<std::int32_t> ListView::SelectedIndex() const {
    return with_node<ListViewWidget>(
        *this, [](auto* list) { return std::int32_t{list->selected_index()}; });
}

Status ListView::SelectedIndex(std::int32_t value) const {
    auto list = detail::resolve<ListViewWidget>(*this);
    if (!list) {
        return std::unexpected(list.error());
    }
    // select() would turn a bad index into no selection, so it is refused here first; -1 is
    // allowed and clears. The size is cast to signed, otherwise the comparison would treat -1 as a
    // huge number.
    if (value < -1 || value >= static_cast<std::int32_t>((*list)->size())) {
        return std::unexpected(
            detail::error_with(out_of_bounds_code, "The index is outside the items."));
    }
    (*list)->select(value);
    return {};
}

Status ListView::SelectionChanged(std::function<void(const ListView&)> handler) const {
    return with_node<ListViewWidget>(
        *this, [&](auto* list) { list->selection_changed.push_back(std::move(handler)); });
}

Status ListView::DoubleTapped(std::function<void(const ListView&)> handler) const {
    return with_node<ListViewWidget>(
        *this, [&](auto* list) { list->double_tapped.push_back(std::move(handler)); });
}

// The arguments are passed by reference, so that a handler can set handled for keyPressEvent() to
// read.
Status ListView::KeyDown(std::function<void(const ListView&, KeyRoutedEventArgs&)> handler) const {
    return with_node<ListViewWidget>(
        *this, [&](auto* list) { list->key_down.push_back(std::move(handler)); });
}

}  // namespace quorvel::platform

/*
 * Stacks the rows of a list at its full width while measuring and showing just those in or near
 * the visible band. A new geometry and a scroll both end in realize_visible, which walks the rows
 * from the top, records the heights it measures and hides what is out of sight. Rows not yet
 * measured count with an estimate, so the height sizeHint reports is provisional until the walk
 * corrects it.
 */
#include "layout/list_rows_layout.h"

#include <QtCore/QMetaObject>

#include <algorithm>

namespace quorvel::platform::detail {

namespace {

// Rows this far outside the visible part are shown already, so a small scroll shows no gap.
constexpr int band_margin = 120;

}  // namespace

ListRowsLayout::ListRowsLayout(std::function<QRect()> visible_band)
    : visible_band_(std::move(visible_band)) {}

QLayoutItem* ListRowsLayout::takeAt(int index) {
    // The height goes first, while the item can still be looked up; left in the map, it would
    // apply to a later widget created at the same address.
    if (QLayoutItem* item = itemAt(index); item != nullptr) {
        measured_.erase(item->widget());
    }
    return ChildLayout::takeAt(index);
}

int ListRowsLayout::row_height(std::size_t index) const {
    const Node* node = nodes_[index];
    if (node != nullptr && node->collapsed()) {
        return 0;
    }
    const auto found = measured_.find(items_[index]->widget());
    return found != measured_.end() ? found->second : estimate();
}

int ListRowsLayout::estimate() const {
    if (estimate_ >= 0) {
        return estimate_;
    }
    // Nothing measured yet: the first row stands for all until they are seen.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (nodes_[i] == nullptr || !nodes_[i]->collapsed()) {
            QWidget* row = items_[i]->widget();
            // Before the first layout pass measured_width_ is -1, so the row is measured at the
            // width it would like.
            const int width = measured_width_ > 0 ? measured_width_ : row->sizeHint().width();
            estimate_ = child_height_for(row, nodes_[i], width);
            return estimate_;
        }
    }
    return 0;
}

int ListRowsLayout::total_height() const {
    int height = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        height += row_height(i);
    }
    const QMargins m = contentsMargins();
    return height + m.top() + m.bottom();
}

QSize ListRowsLayout::sizeHint() const {
    if (!hint_) {
        const QMargins m = contentsMargins();
        hint_ = QSize(m.left() + m.right(), total_height());
    }
    return *hint_;
}

// Rows take the width of the list, whatever their content would like.
QSize ListRowsLayout::minimumSize() const {
    return sizeHint();
}

void ListRowsLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    realize_visible();
}

void ListRowsLayout::realize_visible() {
    const QRect area = contentsRect();
    // Heights depend on the width, so a new width voids the measured ones and the estimate.
    if (area.width() != measured_width_) {
        measured_.clear();
        estimate_ = -1;
        measured_width_ = area.width();
    }
    const QRect band = visible_band_().adjusted(0, -band_margin, 0, band_margin);
    rects_.assign(items_.size(), QRect());
    int y = area.top();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QWidget* row = items_[i]->widget();
        const Node* node = nodes_[i];
        if (node != nullptr && node->collapsed()) {
            continue;
        }
        int height = row_height(i);
        // A visible band from 0 to 399 widens to -120 to 519, so a row 40 high at 500 is seen and
        // one at 519 is not.
        const bool seen = y < band.bottom() && y + height > band.top();
        if (seen) {
            if (!measured_.contains(row)) {
                height = child_height_for(row, node, area.width());
                measured_[row] = height;
                if (estimate_ < 0) {
                    estimate_ = height;
                }
            }
            place_child(row, node, QRect(area.left(), y, area.width(), height));
            if (row->isHidden()) {
                row->show();
            }
        } else if (!row->isHidden()) {
            row->hide();
        }
        rects_[i] = QRect(area.left(), y, area.width(), height);
        y += height;
    }
    const QMargins m = contentsMargins();
    const int total = y - area.top() + m.top() + m.bottom();
    // Without margins, ten rows thought 40 high give a hint of 400; if two prove to be 60, the
    // total is 440 and a new pass is queued.
    if (hint_ && hint_->height() != total) {
        // Seen rows turned out taller or shorter than thought: the list sizes its content
        // again once this layout pass is over.
        QMetaObject::invokeMethod(
            parentWidget(), [this] { invalidate(); }, Qt::QueuedConnection);
    }
}

QRect ListRowsLayout::row_rect(int index) const {
    // Rows appended since the last pass have no recorded place yet, so the widget's own geometry
    // answers.
    if (index < 0 || static_cast<std::size_t>(index) >= rects_.size()) {
        QWidget* row = widget_at(index);
        return row != nullptr ? row->geometry() : QRect();
    }
    return rects_[static_cast<std::size_t>(index)];
}

}  // namespace quorvel::platform::detail

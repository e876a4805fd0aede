#pragma once

// Inside the platform library: the rows of a ListView. Rows are stacked at the full width of the
// list; only the rows in or near the visible part are shown and measured, the others keep their
// place with the height rows have had so far. A refresh builds hundreds of rows of which a dozen
// are seen, and showing, measuring and painting the rest cost several times their building.

#include <functional>
#include <unordered_map>
#include <vector>

#include "layout/panel_layouts.h"

namespace quorvel::platform::detail {

class ListRowsLayout final : public ChildLayout {
  public:
    // `visible_band` gives the part of the parent widget the user can see, in its coordinates.
    explicit ListRowsLayout(std::function<QRect()> visible_band);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* takeAt(int index) override;

    // Shows the rows that came into view (after scrolling) and hides those that left it.
    void realize_visible();
    // The place of row `index` in the parent widget, shown or not (empty when collapsed).
    QRect row_rect(int index) const;

  private:
    int row_height(std::size_t index) const;
    int estimate() const;
    int total_height() const;

    std::function<QRect()> visible_band_;
    // Heights of measured rows, at measured_width_.
    mutable std::unordered_map<const QWidget*, int> measured_;
    mutable int estimate_ = -1;
    int measured_width_ = -1;
    std::vector<QRect> rects_;
};

}  // namespace quorvel::platform::detail

#pragma once

// Inside the platform library: the two layouts of the markup. GridLayout sizes rows and columns
// as Auto (largest child), pixels (exactly) or N* (a share of what is left, never below the
// definition's minimum) and places each child in its cell by its alignment and margin; children
// of one cell overlap. StackLayout stacks children with a spacing and gives each its natural
// size along the orientation. Collapsed (hidden) children take no space in either.

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

#include "markup/markup_values.h"

namespace quorvel::platform::detail {

struct TrackDefinition {
    GridLength length;
    double minimum = 0;
};

// Shared base: owns the widget items in order.
class ChildLayout : public QLayout {
  public:
    using QLayout::QLayout;
    ~ChildLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;

    // Inserts the node's widget (reparenting it to the layout's widget) at `index`.
    void insert_node(int index, Node& node);
    QWidget* widget_at(int index) const;
    int index_of_widget(const QWidget* widget) const;
    void invalidate() override;

  protected:
    // True when a child that takes space wraps, so its height depends on the width given.
    bool any_shown_child_has_height_for_width() const;

    std::vector<QLayoutItem*> items_;
    // The node of each item, found once: layouts ask for it on every pass.
    std::vector<Node*> nodes_;
    mutable std::optional<QSize> hint_;
    mutable std::optional<QSize> minimum_;
    // Asked for many times a pass, and each answer asks the whole subtree.
    mutable std::optional<bool> height_for_width_;
};

class GridLayout final : public ChildLayout {
  public:
    using ChildLayout::ChildLayout;

    std::vector<TrackDefinition> rows;
    std::vector<TrackDefinition> columns;
    int row_spacing = 0;
    int column_spacing = 0;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    // Wrapping text in a cell makes the grid as tall as the text's lines at the cell's width.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

  private:
    std::vector<int> track_sizes(const std::vector<TrackDefinition>& definitions, int available,
                                 bool rows_pass, const std::vector<int>& column_widths) const;
    QSize natural_size(bool minimum) const;
};

class StackLayout final : public ChildLayout {
  public:
    using ChildLayout::ChildLayout;

    Qt::Orientation orientation = Qt::Vertical;
    int spacing_pixels = 0;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
};

// The natural size of a child including its margin (zero for a hidden child).
QSize child_extent(QWidget* child, const Node* node);
// The height a child wants at `width` (its height-for-width when it has one).
int child_height_for(QWidget* child, const Node* node, int width);
// Places a child into `cell` by its alignment, margin and size limits.
void place_child(QWidget* child, const Node* node, const QRect& cell);

}  // namespace quorvel::platform::detail

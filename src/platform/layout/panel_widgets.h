#pragma once

// Inside the platform library: Grid, StackPanel, Border, ScrollViewer and the item host that
// lets a layout serve as a Children vector.

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include "layout/panel_layouts.h"
#include "objects/node.h"

namespace quorvel::platform::detail {

// Kinds that may be children of a panel, content of a border or button, or a list row.
bool is_visual_child_kind(ElementKind kind);

// A Children vector over a ChildLayout.
class LayoutItemHost final : public ItemHost {
  public:
    explicit LayoutItemHost(ChildLayout* layout) : layout_(layout) {}
    std::uint32_t size() const override;
    Node* at(std::uint32_t index) const override;
    bool accepts(const Node& node) const override;
    Status insert(std::uint32_t index, Node& node) override;
    Status insert_all(std::uint32_t index, std::span<Node* const> nodes) override;
    Node* take(std::uint32_t index) override;

  private:
    ChildLayout* layout_;
};

// Puts `child` into `layout` at `index` and shows it unless it is collapsed.
void adopt_child(ChildLayout& layout, int index, Node& child);
// Takes the widget out of its parent, hidden and parentless.
void orphan_widget(QWidget* widget);
// True for the polish request Qt posts for every new widget when `widget` is not shown: it is
// polished when it is shown, and a list row built out of view may never be.
bool polish_can_wait(const QWidget* widget, const QEvent* event);

// A widget that paints nothing of its own; the base of the panels.
class PanelWidget : public QWidget, public Node {
  public:
    PanelWidget(ElementKind kind, ChildLayout* layout, QWidget* parent);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    ItemHost* items(VectorId id) override;
    void set_padding(const Thickness& padding) override;
    ChildLayout* child_layout() const { return layout_; }

  protected:
    bool event(QEvent* event) override;
    ChildLayout* layout_;
    LayoutItemHost host_;
};

class GridWidget final : public PanelWidget {
  public:
    explicit GridWidget(QWidget* parent = nullptr);
    GridLayout* grid() const { return static_cast<GridLayout*>(layout_); }
    PropertyResult set_property(QStringView name, QStringView value) override;
};

class StackPanelWidget final : public PanelWidget {
  public:
    explicit StackPanelWidget(QWidget* parent = nullptr);
    StackLayout* stack() const { return static_cast<StackLayout*>(layout_); }
    PropertyResult set_property(QStringView name, QStringView value) override;
};

// One child inside a rounded, filled, stroked frame.
class BorderWidget final : public PanelWidget {
  public:
    explicit BorderWidget(QWidget* parent = nullptr);
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_padding(const Thickness& padding) override;
    QColor background = Qt::transparent;
    QColor border_brush = Qt::transparent;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void update_margins();
    Thickness padding_;
    double border_thickness_ = 0;
    double corner_radius_ = 0;
};

// Scrolls one child vertically (horizontal scrolling is off, as in the markup's default).
class ScrollViewerWidget final : public QScrollArea, public Node {
  public:
    explicit ScrollViewerWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_content(QWidget* content);
    QSize sizeHint() const override;
};

}  // namespace quorvel::platform::detail

#pragma once

// Inside the platform library: ComboBox (and its items), SelectorBar (and its items), ListView.

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollArea>

#include <functional>
#include <vector>

#include "layout/list_rows_layout.h"
#include "layout/panel_layouts.h"
#include "objects/node.h"
#include "platform/selection_controls.h"

namespace quorvel::platform::detail {

class ComboBoxItemObject final : public QObject, public Node {
  public:
    ComboBoxItemObject() : Node(ElementKind::ComboBoxItem) {}
    QObject* object() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    QString content;
};

class ComboBoxWidget final : public QComboBox, public Node {
  public:
    explicit ComboBoxWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    QWidget* input_view() override;
    PropertyResult set_property(QStringView name, QStringView value) override;
    Status finish_markup() override;

    void add_item(const QString& text) { addItem(text); }
    QString shown_text() const;
    // Room for the text inset of an editable box, which Qt leaves out.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Sets the selection; -1 keeps the edit text of an editable box.
    void select(int index);
    // Sets the edit text of an editable box, leaving the selection as it is.
    void set_edit_text(const QString& text);

    std::vector<std::function<void(const ComboBox&)>> selection_changed;

  protected:
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void clear_selection_keeping_text();
    // Enter or focus leaving: text equal to an item selects it, other text is the value with
    // SelectedIndex -1. Raises SelectionChanged when the value differs from the last one.
    void commit_text();
    int initial_index_ = -1;
    bool quiet_ = false;
    // The value last selected, committed or set, against which typed text is committed.
    QString committed_text_;
};

class SelectorBarWidget;

class SelectorBarItemWidget final : public QAbstractButton, public Node {
  public:
    explicit SelectorBarItemWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    SelectorBarWidget* bar() const;
    QSize sizeHint() const override;

  protected:
    // A click selects through the bar; it never unchecks the selected item.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Focus given by the keyboard is drawn; focus a window gives its first control is not, or
    // the first item would look like a second selection.
    bool keyboard_focus_ = false;
    // Layouts ask for the size hint many times a pass; measuring the text is kept for the text
    // and font it was measured with.
    mutable QString hinted_text_;
    mutable QFont hinted_font_;
    mutable QSize hint_;
};

class SelectorBarWidget final : public QWidget, public Node, public ItemHost {
  public:
    explicit SelectorBarWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    ItemHost* items(VectorId id) override;

    // Makes `item` the one selected item (nullptr: none) and raises SelectionChanged on change.
    void select(SelectorBarItemWidget* item);
    SelectorBarItemWidget* selected() const;

    std::uint32_t size() const override;
    Node* at(std::uint32_t index) const override;
    bool accepts(const Node& node) const override;
    Status insert(std::uint32_t index, Node& node) override;
    Node* take(std::uint32_t index) override;

    std::vector<std::function<void(const SelectorBar&)>> selection_changed;

  private:
    StackLayout* row_;
};

// The list's rows: children of one content widget that paints the selection behind them.
class ListViewWidget;

class ListContent final : public QWidget {
  public:
    explicit ListContent(ListViewWidget* list);
    ListRowsLayout* rows() const { return rows_; }
    int row_at(const QPoint& point) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    ListViewWidget* list_;
    ListRowsLayout* rows_;
};

class ListViewWidget final : public QScrollArea, public Node, public ItemHost {
  public:
    explicit ListViewWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_padding(const Thickness& padding) override;
    ItemHost* items(VectorId id) override;

    int selected_index() const { return selected_; }
    // Selects a row (-1: none), scrolls it into view and raises SelectionChanged on change.
    void select(int index);
    // Scrolls row `index` into view; it is shown (and measured) once this returns.
    void bring_into_view(int index);
    void double_tapped_row(int index);
    ListContent* content() const { return content_; }

    std::uint32_t size() const override;
    Node* at(std::uint32_t index) const override;
    bool accepts(const Node& node) const override;
    Status insert(std::uint32_t index, Node& node) override;
    Node* take(std::uint32_t index) override;

    std::vector<std::function<void(const ListView&)>> selection_changed;
    std::vector<std::function<void(const ListView&)>> double_tapped;
    std::vector<std::function<void(const ListView&, KeyRoutedEventArgs&)>> key_down;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ListContent* content_;
    int selected_ = -1;
    bool selectable_ = true;
};

}  // namespace quorvel::platform::detail

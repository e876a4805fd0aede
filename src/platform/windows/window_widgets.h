#pragma once

// Inside the platform library: top-level windows, dialogs and the tab view.

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <functional>
#include <vector>

#include "layout/panel_layouts.h"
#include "objects/node.h"
#include "platform/content_dialog.h"
#include "platform/tab_view.h"
#include "platform/window.h"

namespace quorvel::platform::detail {

class WindowWidget final : public QWidget, public Node {
  public:
    WindowWidget();
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    void on_last_handle_gone() override;
    void set_content(Node& content);
    Node* content() const;

    std::vector<std::function<void(const Window&)>> closed;
    std::vector<std::function<void(const Window&)>> input_seen;
    // Where the last placement put the window; a platform that hides window positions (Wayland)
    // reports this one, so saving a placement there keeps the position it was given.
    QPoint placed_position;
    // Set by a placement: once shown, the window is fitted again with its frame, whose size the
    // platform gives only then.
    bool fit_frame_when_shown = false;
    // Moves and sizes the shown window so that its frame, if the platform reports one, lies on
    // the screen it mostly covers (see window_fit.h).
    void fit_frame_to_screen();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    GridLayout* layout_;
    bool closing_ = false;
};

// The window that shows `widget` (through dialogs), or nullptr.
WindowWidget* window_of(QWidget* widget);

class ContentDialogWidget final : public QDialog, public Node {
  public:
    ContentDialogWidget();
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_content(Node& content);
    Node* content() const;

    Status show_over_root();
    bool is_open() const { return open_; }
    QPushButton* primary_button() const { return primary_; }
    QPushButton* close_button() const { return close_; }
    QString title() const { return title_->text(); }

    QPointer<WindowWidget> root;
    std::vector<std::function<void(const ContentDialog&)>> opened;
    std::vector<std::function<void(const ContentDialog&, ContentDialogButtonClickEventArgs&)>>
        primary_click;
    std::vector<std::function<void(const ContentDialog&)>> closed_handlers;

    void done(int result) override;

  protected:
    bool event(QEvent* event) override;

  private:
    void press_primary();
    QLabel* title_;
    GridLayout* content_layout_;
    QPushButton* primary_;
    QPushButton* close_;
    bool open_ = false;
};

class TabViewItemWidget;

// Tabs of equal width; each tab shows its item's header element.
class TabBarWidget final : public QTabBar {
  public:
    explicit TabBarWidget(QWidget* parent) : QTabBar(parent) {}
    bool equal_width = true;

  protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void tabLayoutChange() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class TabViewWidget final : public QTabWidget, public Node, public ItemHost {
  public:
    explicit TabViewWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    ItemHost* items(VectorId id) override;
    TabBarWidget* bar() const { return bar_; }
    QToolButton* add_button() const { return add_; }
    int index_of_item(const TabViewItemWidget* item) const;
    void show_header(int index);
    // Gives tab `index` its close button, which raises TabCloseRequested.
    void show_close_button(int index);
    // After the theme changed: the "+" glyph in the theme's text colour.
    void show_theme();

    std::uint32_t size() const override;
    Node* at(std::uint32_t index) const override;
    bool accepts(const Node& node) const override;
    Status insert(std::uint32_t index, Node& node) override;
    Node* take(std::uint32_t index) override;

    std::vector<std::function<void(const TabView&)>> selection_changed;
    std::vector<std::function<void(const TabView&)>> add_tab_click;
    std::vector<std::function<void(const TabView&, const TabViewItem&)>> close_requested;

  private:
    // Gives only the page in view its updates (see the constructor).
    void updates_to_current_page();

    TabBarWidget* bar_;
    QToolButton* add_;
    QPointer<QWidget> page_in_view_;
};

class TabViewItemWidget final : public QWidget, public Node {
  public:
    TabViewItemWidget();
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    TabViewWidget* tab_view() const;
    void set_header(Node& node);
    void set_content(Node& node);
    void set_menu(QMenu* menu);

    QPointer<QWidget> header;
    QPointer<QMenu> menu;
    QString tab_tool_tip;
    GridLayout* content_layout;
};

}  // namespace quorvel::platform::detail

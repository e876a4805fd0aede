#pragma once

// Inside the platform library: menus as Qt menus and actions.

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <functional>
#include <vector>

#include "objects/node.h"
#include "platform/menus.h"

namespace quorvel::platform::detail {

// The Items of a MenuFlyout or MenuBarItem: the actions of a QMenu.
class MenuItemHost final : public ItemHost {
  public:
    explicit MenuItemHost(QMenu* menu) : menu_(menu) {}
    std::uint32_t size() const override;
    Node* at(std::uint32_t index) const override;
    bool accepts(const Node& node) const override;
    Status insert(std::uint32_t index, Node& node) override;
    Node* take(std::uint32_t index) override;

  private:
    QMenu* menu_;
};

// MenuFlyout (kind MenuFlyout) and MenuBarItem (kind MenuBarItem) are both QMenus.
class MenuObject final : public QMenu, public Node {
  public:
    explicit MenuObject(ElementKind kind);
    QObject* object() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    ItemHost* items(VectorId id) override;
    void set_enabled(bool enabled) override { menuAction()->setEnabled(enabled); }
    bool enabled() override { return menuAction()->isEnabled(); }
    void set_collapsed(bool collapsed) override;
    // The Title as markup gave it (the menu shows it with its first letter as the Alt key).
    const QString& title_text() const { return title_; }

    std::vector<std::function<void(const MenuFlyout&)>> opening;

  private:
    MenuItemHost host_;
    QString title_;
};

class MenuBarWidget final : public QMenuBar, public Node, public ItemHost {
  public:
    MenuBarWidget();
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    ItemHost* items(VectorId id) override;

    std::uint32_t size() const override;
    Node* at(std::uint32_t index) const override;
    bool accepts(const Node& node) const override;
    Status insert(std::uint32_t index, Node& node) override;
    Node* take(std::uint32_t index) override;
};

// MenuFlyoutItem and MenuFlyoutSeparator.
class MenuActionObject final : public QAction, public Node {
  public:
    explicit MenuActionObject(ElementKind kind);
    QObject* object() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_enabled(bool enabled) override { setEnabled(enabled); }
    bool enabled() override { return isEnabled(); }
    void set_collapsed(bool collapsed) override;
    void set_icon_glyph(char32_t glyph);
    char32_t icon_glyph() const { return glyph_; }
    // Adds the accelerator's key to the action's shortcuts.
    void add_accelerator(const QKeySequence& keys);

    std::vector<std::function<void(const UIElement&)>> click;

  private:
    char32_t glyph_ = 0;
};

class KeyboardAcceleratorObject final : public QObject, public Node {
  public:
    KeyboardAcceleratorObject() : Node(ElementKind::KeyboardAccelerator) {}
    QObject* object() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    Status finish_markup() override;
    QKeySequence keys() const;

  private:
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
    int key_ = 0;
};

}  // namespace quorvel::platform::detail

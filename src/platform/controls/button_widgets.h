#pragma once

// Inside the platform library: Button (with an element as content), HyperlinkButton, CheckBox,
// RadioButton.

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <vector>

#include "layout/panel_layouts.h"
#include "objects/node.h"
#include "platform/buttons.h"
#include "platform/ui_element.h"

namespace quorvel::platform::detail {

using ClickHandlers = std::vector<std::function<void(const UIElement&)>>;

class ButtonWidget final : public QPushButton, public Node {
  public:
    explicit ButtonWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_padding(const Thickness& padding) override;
    // The one content element; it lets the mouse through to the button.
    void set_content(Node& content);
    Node* content() const;
    // Gives the button the accent fill of the current theme (again after the theme changed).
    void set_accent();
    bool is_accent() const { return accent_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    ClickHandlers click;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    GridLayout* content_layout_;
    bool focus_ring_ = false;
    bool accent_ = false;
};

class HyperlinkButtonWidget final : public QPushButton, public Node {
  public:
    explicit HyperlinkButtonWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    void set_padding(const Thickness& padding) override;
    QSize sizeHint() const override;

    ClickHandlers click;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Thickness padding_{11, 5, 11, 6};
};

class CheckBoxWidget final : public QCheckBox, public Node {
  public:
    explicit CheckBoxWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;

    std::vector<std::function<void(const CheckBox&)>> checked_changed;
};

class RadioButtonWidget final : public QRadioButton, public Node {
  public:
    explicit RadioButtonWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    // Checks or unchecks, also the checked button of the group (which Qt normally refuses).
    void set_checked(bool checked);
};

}  // namespace quorvel::platform::detail

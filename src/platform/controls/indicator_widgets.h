/*
 * Declares two leaf widgets that paint themselves and are markup nodes at the same time, so
 * object() and view() both return the widget itself.
 */
#pragma once

// Inside the platform library: ProgressRing and FontIcon.

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include "objects/node.h"

namespace quorvel::platform::detail {

// A spinning arc while active; draws nothing and runs no timer while inactive or hidden.
class ProgressRingWidget final : public QWidget, public Node {
  public:
    explicit ProgressRingWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    bool active() const { return active_; }
    void set_active(bool active);
    QSize sizeHint() const override { return {32, 32}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void update_timer();
    QTimer timer_;
    // Active unless told otherwise, so a ring spins as soon as it is shown.
    bool active_ = true;
    // Degrees, from 0 to 354 in steps of 6.
    int angle_ = 0;
};

// Paints one glyph in the palette's text colour, centred and no larger than the widget.
class FontIconWidget final : public QWidget, public Node {
  public:
    explicit FontIconWidget(QWidget* parent = nullptr);
    QObject* object() override { return this; }
    QWidget* view() override { return this; }
    PropertyResult set_property(QStringView name, QStringView value) override;
    Status finish_markup() override;
    char32_t glyph() const { return glyph_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // 0 until a glyph is set; finish_markup() rejects that state.
    char32_t glyph_ = 0;
    // Side of the icon's square, which is also the size hint.
    int size_ = 20;
};

}  // namespace quorvel::platform::detail

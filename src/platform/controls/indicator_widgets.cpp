/*
 * Paints a spinning progress arc and a single-glyph icon. The ring's timer runs while the ring is
 * both active and visible; a tick moves the angle on and requests a repaint. The icon takes its
 * glyph and size from set_property(), has finish_markup() refuse a missing glyph, and paints
 * within its current size. The public Glyph setter goes through set_property() too, so code and
 * markup meet the same checks.
 */
#include "controls/indicator_widgets.h"

#include <QtGui/QPainter>

#include <cmath>

#include "markup/markup_values.h"
#include "platform/indicators.h"
#include "theme/icons.h"
#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

ProgressRingWidget::ProgressRingWidget(QWidget* parent)
    : QWidget(parent), Node(ElementKind::ProgressRing) {
    // Sets the pace without starting the timer: 360 / 6 = 60 ticks of 16 ms make one turn in about
    // 0.96 s.
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 6) % 360;
        update();
    });
}

PropertyResult ProgressRingWidget::set_property(QStringView name, QStringView value) {
    if (name == u"IsActive") {
        auto active = parse_bool(value);
        if (!active) {
            return std::unexpected(invalid_value(name, value));
        }
        set_active(*active);
        return true;
    }
    return false;
}

void ProgressRingWidget::set_active(bool active) {
    active_ = active;
    update_timer();
    // Needed when switching off as well: the stopped timer brings no more repaints, and the last
    // arc would stay on screen.
    update();
}

void ProgressRingWidget::update_timer() {
    if (active_ && isVisible()) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void ProgressRingWidget::showEvent(QShowEvent* event) {
    update_timer();
    QWidget::showEvent(event);
}

// isVisible() is already false when Qt hides the widget or its parent, so the shared check stops
// the timer.
void ProgressRingWidget::hideEvent(QHideEvent* event) {
    update_timer();
    QWidget::hideEvent(event);
}

void ProgressRingWidget::paintEvent(QPaintEvent*) {
    if (!active_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double stroke = std::max(2.0, side / 10);
    // Inset by half the stroke, because the pen is centred on the arc. At 32 x 32 the stroke is
    // 3.2 and the box is 28.8 wide starting at 1.6, so the arc just reaches the edges.
    const QRectF box((width() - side) / 2 + stroke / 2, (height() - side) / 2 + stroke / 2,
                     side - stroke, side - stroke);
    QPen pen(isEnabled() ? theme_colors().accent : theme_colors().accent_disabled, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise; the minus sign makes the 100
    // degree arc turn clockwise.
    painter.drawArc(box, -angle_ * 16, 100 * 16);
}

FontIconWidget::FontIconWidget(QWidget* parent) : QWidget(parent), Node(ElementKind::FontIcon) {}

PropertyResult FontIconWidget::set_property(QStringView name, QStringView value) {
    if (name == u"Glyph") {
        auto glyph = parse_glyph(value);
        if (!glyph) {
            // The message names code points, since a glyph may not be printable: "ab" would be
            // listed as U+0061 U+0062. The previous glyph stays in place.
            QString codes;
            for (char32_t c : value.toUcs4()) {
                codes += QStringLiteral("U+%1 ").arg(static_cast<unsigned>(c), 4, 16, QChar(u'0'));
            }
            return std::unexpected("Unknown glyph " + codes.trimmed().toUpper().toStdString() +
                                   ".");
        }
        glyph_ = *glyph;
        update();
        return true;
    }
    if (name == u"FontSize") {
        auto size = parse_size(value);
        // Checked before rounding, so size_ is at least 1; 20.5 becomes 21.
        if (!size || *size < 1) {
            return std::unexpected(invalid_value(name, value));
        }
        size_ = static_cast<int>(std::lround(*size));
        updateGeometry();
        return true;
    }
    return false;
}

Status FontIconWidget::finish_markup() {
    // 0 is the initial value and means that no glyph was set.
    if (glyph_ == 0) {
        return std::unexpected(Error{0, "FontIcon needs a Glyph."});
    }
    return {};
}

QSize FontIconWidget::sizeHint() const {
    return {size_, size_};
}

void FontIconWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    // Shrinks to fit and stays centred: size 20 in a 60 x 16 widget gives a side of 16 at x = 22.
    const int side = std::min({size_, width(), height()});
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    paint_glyph(painter, box, glyph_, color);
}

}  // namespace quorvel::platform::detail

namespace quorvel::platform {

Result<bool> ProgressRing::IsActive() const {
    return detail::with_node<detail::ProgressRingWidget>(*this,
                                                         [](auto* ring) { return ring->active(); });
}

Status ProgressRing::IsActive(bool value) const {
    return detail::with_node<detail::ProgressRingWidget>(
        *this, [&](auto* ring) { ring->set_active(value); });
}

Result<std::string> FontIcon::Glyph() const {
    return detail::with_node<detail::FontIconWidget>(*this, [](auto* icon) {
        const char32_t glyph = icon->glyph();
        return QString::fromUcs4(&glyph, 1).toStdString();
    });
}

Status FontIcon::Glyph(std::string_view glyph) const {
    auto icon = detail::resolve<detail::FontIconWidget>(*this);
    if (!icon) {
        return std::unexpected(icon.error());
    }
    // set_property() reports a plain message; the error code is added below.
    const detail::PropertyResult set = (*icon)->set_property(u"Glyph", detail::to_qstring(glyph));
    if (!set) {
        return std::unexpected(detail::error_with(invalid_argument_code, set.error()));
    }
    return {};
}

}  // namespace quorvel::platform

#include "theme/program_style.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <cmath>

namespace quorvel::platform::detail {

namespace {

// Larger frames are rare and would crowd the pixmap cache; they are drawn directly.
constexpr int max_cached_pixels = 512 * 1024;

// A frame copied in whole pixels, over what is already there, is the frame drawn there.
bool copies_exactly(const QPainter* painter) {
    const QPaintDevice* device = painter->device();
    if (device == nullptr || device->devicePixelRatioF() != 1.0 || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    const QTransform transform = painter->worldTransform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

class ProgramStyle final : public QProxyStyle {
  public:
    explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameLineEdit || !copies_exactly(painter) || option->rect.isEmpty() ||
            option->rect.width() * option->rect.height() > max_cached_pixels) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // What Fusion draws this frame from: its size, focus, and the palette's window and
        // highlight colours (the outline is made from them).
        const QSize size = option->rect.size();
        const QString key = QStringLiteral("quorvel-line-edit-frame-%1x%2-%3-%4-%5")
                                .arg(size.width())
                                .arg(size.height())
                                .arg((option->state & State_HasFocus) ? 1 : 0)
                                .arg(option->palette.window().color().rgba())
                                .arg(option->palette.highlight().color().rgba());
        QPixmap frame;
        if (!QPixmapCache::find(key, &frame)) {
            frame = draw_at_origin(element, option, widget);
            QPixmapCache::insert(key, frame);
        }
        painter->drawPixmap(option->rect.topLeft(), frame);
    }

  private:
    QPixmap draw_at_origin(PrimitiveElement element, const QStyleOption* option,
                           const QWidget* widget) const {
        QPixmap frame(option->rect.size());
        frame.fill(Qt::transparent);
        QPainter drawing(&frame);
        const QRect origin(QPoint(0, 0), option->rect.size());
        // Style options are copied by their own type: they have no virtual destructor.
        if (const auto* framed = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            QStyleOptionFrame moved(*framed);
            moved.rect = origin;
            QProxyStyle::drawPrimitive(element, &moved, &drawing, widget);
        } else {
            QStyleOption moved(*option);
            moved.rect = origin;
            QProxyStyle::drawPrimitive(element, &moved, &drawing, widget);
        }
        return frame;
    }
};

}  // namespace

QStyle* make_program_style() {
    return new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace quorvel::platform::detail

/*
 * Shows a body either as hex rows or as a picture under a caption, with one of the two parts
 * visible at a time. show_hex fills the rows at once; show_image hands the bytes to a pool thread,
 * and the result comes back to decoded on the UI thread. Both raise generation_, which decoded
 * compares with the number its picture was started under. Each path ends in show_caption, which
 * also renames the parts and redirects the focus, so the parts must be shown or hidden before it
 * is called.
 */
#include "byte_views/body_bytes_view.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace quorvel::platform::detail {

ImageCanvas::ImageCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ImageCanvas::set_image(QImage image) {
    image_ = std::move(image);
    update();
}

// A picture that fits keeps its natural size; a larger one shrinks in proportion. In a widget of
// 208 × 108 the room is 200 × 100, so a 400 × 100 picture is drawn 200 × 50 at (4, 4).
QRect ImageCanvas::picture_rect() const {
    if (image_.isNull()) {
        return {};
    }
    constexpr int margin = 4;
    const QSize room = rect().adjusted(margin, margin, -margin, -margin).size();
    const QSize natural = image_.deviceIndependentSize().toSize();
    // The room can be zero or negative in a tiny widget, so the target is kept at 1 × 1 or more.
    const QSize shown = natural.width() <= room.width() && natural.height() <= room.height()
                            ? natural
                            : natural.scaled(room.expandedTo({1, 1}), Qt::KeepAspectRatio);
    return {QPoint(margin, margin), shown};
}

void ImageCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!image_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(picture_rect(), image_);
    }
    // Framed as the hex rows and the text are, the outline in the focus colour while focused.
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    // An outline is drawn one pixel past a rectangle's width and height, so without the -1 the
    // right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ImageCanvas::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy && !image_.isNull()) {
        // Copies the picture as kept in image_, not at the size it is painted.
        QGuiApplication::clipboard()->setImage(image_);
        return;
    }
    QWidget::keyPressEvent(event);
}

BodyBytesView::BodyBytesView(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(this)),
      canvas_(new ImageCanvas(this)),
      hex_(new HexView(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    caption_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(caption_);
    column->addWidget(canvas_, 1);
    column->addWidget(hex_, 1);
    caption_->hide();
    canvas_->hide();
}

QWidget* BodyBytesView::focus_part() const {
    // isVisibleTo asks whether the canvas would show if this view did, so the answer is right
    // before the window is open too.
    return canvas_->isVisibleTo(this) ? static_cast<QWidget*>(canvas_) : hex_;
}

void BodyBytesView::set_name(const QString& name) {
    name_ = name;
    name_parts();
}

void BodyBytesView::name_parts() {
    const QString caption = caption_->isVisibleTo(this) ? caption_->text() : QString();
    canvas_->setAccessibleName(caption.isEmpty() ? name_ : name_ + u": " + caption);
    hex_->setAccessibleName(name_);
    // The row count is read here, so the bytes must be set before this runs.
    hex_->setAccessibleDescription(
        QStringLiteral("Hexadecimal view, %1 rows: the offset, 16 bytes in hexadecimal and "
                       "their printable characters")
            .arg(hex_->row_count()));
}

void BodyBytesView::show_caption(const QString& text) {
    caption_->setText(text);
    caption_->setVisible(!text.isEmpty());
    // Comes after the caption's visibility is set, because name_parts leaves a hidden caption out
    // of the name.
    name_parts();
    // The focus goes to the part shown, also when a picture turned out not to be one.
    const bool had_focus = isAncestorOf(QApplication::focusWidget());
    setFocusProxy(focus_part());
    // The focus moves only if it was already inside the view, so a new body does not take it from
    // another control.
    if (had_focus) {
        focus_part()->setFocus();
    }
}

void BodyBytesView::show_hex(std::shared_ptr<const std::string> bytes) {
    // Makes a picture still being decoded for an earlier body arrive with an outdated number.
    ++generation_;
    canvas_->set_image({});
    canvas_->hide();
    hex_->set_bytes(std::move(bytes));
    hex_->show();
    show_caption({});
}

void BodyBytesView::show_image(std::shared_ptr<const std::string> bytes) {
    const std::uint64_t generation = ++generation_;
    canvas_->set_image({});
    hex_->hide();
    // The hidden hex rows get the bytes now, so that decoded can simply show them if the picture
    // cannot be read.
    hex_->set_bytes(bytes);
    canvas_->show();
    show_caption(QStringLiteral("Reading the image\u2026"));
    // Has to come before the task is started, as decode_image relies on the limit being set.
    limit_image_reads();
    // Decoding a large picture takes longer than a frame lasts. The guard is made and read on
    // the UI thread only (where the view may have gone meanwhile); the worker only carries it.
    auto guard = std::make_shared<const QPointer<BodyBytesView>>(this);
    // The task shares ownership of the bytes, so they outlive the decoding even if the view moves
    // on to another body.
    QThreadPool::globalInstance()->start([guard, generation, bytes = std::move(bytes)]() mutable {
        DecodedImage image = decode_image(*bytes);
        // Posted to the application object rather than to the view, which may be destroyed while
        // the worker is running.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, generation, image = std::move(image)]() mutable {
                if (*guard) {
                    (*guard)->decoded(generation, std::move(image));
                }
            },
            Qt::QueuedConnection);
    });
}

void BodyBytesView::decoded(std::uint64_t generation, DecodedImage image) {
    if (generation != generation_) {
        return;
    }
    if (image.image.isNull()) {
        // The canvas is hidden before show_caption, which picks the part to focus by the canvas's
        // visibility.
        canvas_->hide();
        hex_->show();
        const QString kind = image.kind.isEmpty() ? QStringLiteral("The image")
                                                  : image.kind + QStringLiteral(" image");
        show_caption(kind + QStringLiteral(" could not be shown: ") + image.error);
        return;
    }
    canvas_->set_image(std::move(image.image));
    // The size named is the one the decoder reports for the file; the picture kept may have been
    // scaled down.
    show_caption(QStringLiteral("%1 image, %2 \u00D7 %3 pixels")
                     .arg(image.kind)
                     .arg(image.size.width())
                     .arg(image.size.height()));
}

}  // namespace quorvel::platform::detail

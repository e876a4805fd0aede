#pragma once

// Inside the platform library: what a read-only multi-line TextBox shows in place of its text
// for a body that is not text: the bytes as hex rows, or the picture they hold, scaled to fit,
// under a line with its kind and pixel size. The picture is decoded on a worker thread; until
// it is in, the line says so, and a picture that cannot be read shows why, over its bytes as hex.

#include <QtGui/QImage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "byte_views/hex_view.h"
#include "byte_views/image_decode.h"

namespace quorvel::platform::detail {

// The picture, scaled down to fit the widget (never up), keeping its proportions.
class ImageCanvas final : public QWidget {
  public:
    explicit ImageCanvas(QWidget* parent = nullptr);
    void set_image(QImage image);
    const QImage& image() const { return image_; }
    // Where the picture is drawn, in the widget's coordinates.
    QRect picture_rect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QImage image_;
};

class BodyBytesView final : public QWidget {
  public:
    explicit BodyBytesView(QWidget* parent = nullptr);

    void show_hex(std::shared_ptr<const std::string> bytes);
    void show_image(std::shared_ptr<const std::string> bytes);
    // The name screen readers give the box; the parts are named after it.
    void set_name(const QString& name);

    QLabel* caption() const { return caption_; }
    ImageCanvas* canvas() const { return canvas_; }
    HexView* hex() const { return hex_; }
    // The part that takes the focus: the picture or the hex rows.
    QWidget* focus_part() const;

  private:
    void decoded(std::uint64_t generation, DecodedImage image);
    void show_caption(const QString& text);
    void name_parts();

    QLabel* caption_;
    ImageCanvas* canvas_;
    HexView* hex_;
    QString name_;
    // Counts the bodies shown, so that a picture decoded for an earlier one is dropped.
    std::uint64_t generation_ = 0;
};

}  // namespace quorvel::platform::detail

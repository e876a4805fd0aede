// Test seams of the response card's extras: the save dialog answered without showing it, and
// whether a colour of the theme is drawn.
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "objects/node.h"
#include "platform/testing.h"
#include "theme/theme_resources.h"
#include "windows/file_dialog_answer.h"

namespace quorvel::platform::testing {

namespace {

// `colour` as the painter draws it over the theme's window background.
QColor over_window(const QColor& colour) {
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(detail::theme_colors().window);
    QPainter painter(&pixel);
    painter.fillRect(0, 0, 1, 1, colour);
    painter.end();
    return pixel.pixelColor(0, 0);
}

}  // namespace

void answer_save_dialogs(
    std::function<std::optional<std::string>(std::string_view suggested_name)> answer) {
    detail::save_dialog_answer() = std::move(answer);
}

void answer_open_dialogs(std::function<std::optional<std::string>()> answer) {
    detail::open_dialog_answer() = std::move(answer);
}

Result<bool> shows_theme_colour(const UIElement& element, std::string_view key) {
    auto node = detail::resolve<detail::Node>(element);
    if (!node) {
        return std::unexpected(node.error());
    }
    const auto colour = detail::theme_resource(detail::to_qstring(key));
    if (!colour || (*node)->view() == nullptr) {
        return std::unexpected(
            Error{invalid_argument_code, "No such theme colour or nothing drawn."});
    }
    const QRgb wanted = over_window(*colour).rgb();
    // The soft edges of text pass through every grey: a fill is a block of its colour.
    const int block = colour->alpha() == 255 ? 1 : 4;
    const QImage image = (*node)->view()->grab().toImage();
    const auto filled = [&](int left, int top) {
        for (int y = top; y < top + block; ++y) {
            for (int x = left; x < left + block; ++x) {
                if (image.pixelColor(x, y).rgb() != wanted) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int y = 0; y + block <= image.height(); ++y) {
        for (int x = 0; x + block <= image.width(); ++x) {
            if (filled(x, y)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace quorvel::platform::testing

// Test seams of the response card's extras: the save dialog answered without showing it, and
// whether a colour of the theme is drawn.
#include <QtGui/QImage>

#include "objects/node.h"
#include "platform/testing.h"
#include "theme/theme_resources.h"
#include "windows/file_dialog_answer.h"

namespace quorvel::platform::testing {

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
    const QImage image = (*node)->view()->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour->rgb()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace quorvel::platform::testing

/*
 * Saves what the primary screen shows of one window as a PNG file. No screen, a null picture and a
 * failed write each end the call early with their own error.
 */
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include "objects/node.h"
#include "platform/testing.h"

namespace quorvel::platform::testing {

Status save_screen_png(std::string_view path, std::uint64_t window_id) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::unexpected(make_error("no screen to take a picture of"));
    }
    // By Qt's rule an id of 0 grabs the whole screen.
    const QPixmap picture = screen->grabWindow(static_cast<WId>(window_id));
    if (picture.isNull()) {
        return std::unexpected(make_error("the screen gave no picture"));
    }
    if (!picture.save(detail::to_qstring(path), "PNG")) {
        return std::unexpected(make_error("could not write " + std::string(path)));
    }
    return {};
}

}  // namespace quorvel::platform::testing

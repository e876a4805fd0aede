// Test seams of window placement: where the screen and a window's frame are.
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <cstdint>

#include "objects/node.h"
#include "platform/testing.h"
#include "windows/window_widgets.h"

namespace quorvel::platform::testing {

namespace {

DesktopRect desktop_rect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

// Shared edges count as inside, so a rectangle contains itself. The right and bottom edges are
// summed in 64 bits, since a left of 2,147,483,000 plus a width of 1,000 would not fit in 32.
bool DesktopRect::contains(const DesktopRect& inner) const {
    return inner.left >= left && inner.top >= top &&
           std::int64_t{inner.left} + inner.width <= std::int64_t{left} + width &&
           std::int64_t{inner.top} + inner.height <= std::int64_t{top} + height;
}

DesktopRect primary_screen_area() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the caller gets a default DesktopRect, not an error.
    return screen != nullptr ? desktop_rect(screen->availableGeometry()) : DesktopRect{};
}

Result<DesktopRect> window_frame(const Window& window) {
    // The frame includes the title bar and borders.
    return detail::with_node<detail::WindowWidget>(
        window, [](detail::WindowWidget* w) { return desktop_rect(w->frameGeometry()); });
}

}  // namespace quorvel::platform::testing

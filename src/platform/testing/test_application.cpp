#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <cstdlib>

#include "platform/accessible_buttons.h"
#include "platform/program_style.h"
#include "platform/testing.h"
#include "platform/theme_resources.h"

namespace quorvel::platform::testing {

void ensure_test_application() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    static int argc = 1;
    static char name[] = "quorvel-test";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends; tests share one application.
    auto* app = new QApplication(argc, argv);
    (void)app;
    QApplication::setStyle(detail::make_program_style());
    QFont font = QApplication::font();
    font.setPixelSize(detail::default_font_pixels);
    QApplication::setFont(font);
    detail::install_accessible_buttons();
    use_theme(Theme::Light);
}

void process_events() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace quorvel::platform::testing

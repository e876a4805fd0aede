/*
 * Sets up one QApplication for a whole test process and runs its events in short, bounded steps.
 * ensure_test_application must come first, because the event calls need an application to work on.
 */
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <cstdlib>

#include "accessibility/accessibility.h"
#include "accessibility/accessible_buttons.h"
#include "application/dispatcher_waiting.h"
#include "platform/testing.h"
#include "theme/program_style.h"
#include "theme/theme_resources.h"
#include "theme/theme_switch.h"
#include "windows/web_openers.h"

namespace quorvel::platform::testing {

void ensure_test_application() {
    // An application that already exists keeps its style, font and theme, so repeated calls change
    // nothing.
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    // Qt reads the variable while QApplication is constructed, so it must be set before that. A
    // value from the caller's environment wins.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    // QApplication keeps referring to argc and argv, so they must outlive this call.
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
    detail::install_accessibility();
}

void switch_theme(Theme theme) {
    detail::switch_theme(theme);
}

void process_events() {
    // Work posted in one round can run in the next. Deferred deletes are sent by hand because
    // processEvents does not deliver them here.
    for (int i = 0; i < 3; ++i) {
        detail::release_tasks_waiting_for_paint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void wait_for_web_openers() {
    detail::wait_for_web_openers();
    process_events();
}

}  // namespace quorvel::platform::testing

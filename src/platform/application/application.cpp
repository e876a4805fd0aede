#include "platform/application.h"

#include <QtWidgets/QApplication>

#include "accessibility/accessibility.h"
#include "accessibility/accessible_buttons.h"
#include "objects/node.h"
#include "theme/desktop_look.h"
#include "theme/icons.h"
#include "theme/program_style.h"
#include "theme/theme_resources.h"
#include "theme/theme_switch.h"

namespace quorvel::platform {

namespace {
Theme theme_in_use = Theme::Light;
}

struct Application::Impl {
    explicit Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
    std::unique_ptr<detail::ColorSchemeWatcher> color_scheme_watcher;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
    // Read the desktop's look before our palette replaces it.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const Theme desktop = detail::preferred_theme(bus);
    QApplication::setStyle(detail::make_program_style());
    QFont font = QApplication::font();
    font.setPixelSize(detail::default_font_pixels);
    QApplication::setFont(font);
    QApplication::setWindowIcon(detail::program_icon());
    detail::install_accessibility();
    detail::install_accessible_buttons();
    use_theme(desktop);
    // A change to "no preference" keeps the look in use: the desktop's own palette, read at
    // start, has been replaced by ours.
    impl_->color_scheme_watcher = std::make_unique<detail::ColorSchemeWatcher>(bus, [bus] {
        if (const auto scheme = detail::portal_color_scheme(bus);
            scheme && *scheme != detail::ColorScheme::NoPreference) {
            detail::switch_theme(*scheme == detail::ColorScheme::PreferDark ? Theme::Dark
                                                                            : Theme::Light);
        }
    });
}

Application::~Application() = default;

int Application::Run() {
    return QApplication::exec();
}

void use_application_id(std::string_view id) {
    const QString name = detail::to_qstring(id);
    QGuiApplication::setDesktopFileName(name);
    // The X11 window class is the application name; it is read when the first window is made.
    QCoreApplication::setApplicationName(name);
}

Theme current_theme() {
    return theme_in_use;
}

void use_theme(Theme theme) {
    theme_in_use = theme;
    detail::install_theme(theme);
}

}  // namespace quorvel::platform

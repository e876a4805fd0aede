/*
 * Finds out whether the desktop wants a dark or a light theme, and listens for changes.
 * preferred_theme() asks the portal over D-Bus and runs the gsettings tool only if that gives no
 * answer; both block the calling thread while they wait. ColorSchemeWatcher passes no value to its
 * callback, which has to ask again to learn the new setting.
 */
#include "theme/desktop_look.h"

#include <QtCore/QProcess>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>

#include <cstdint>

#include "theme/theme_resources.h"

namespace quorvel::platform::detail {

namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings_interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString color_scheme_key = QStringLiteral("color-scheme");

// A desktop that takes longer than this to answer is taken to have no preference: the window
// waits for the answer before it first shows.
constexpr int answer_wait_ms = 1000;

QDBusMessage read_setting(const QDBusConnection& bus, const QString& method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(portal_service, portal_path, settings_interface, method);
    call << appearance << color_scheme_key;
    return bus.call(call, QDBus::Block, answer_wait_ms);
}

std::optional<ColorScheme> scheme_of(std::uint32_t value) {
    switch (value) {
        case 0:
            return ColorScheme::NoPreference;
        case 1:
            return ColorScheme::PreferDark;
        case 2:
            return ColorScheme::PreferLight;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ColorScheme> portal_color_scheme(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage reply = read_setting(bus, QStringLiteral("ReadOne"));
    // Only an unknown method is tried again. A timeout is not, so a silent portal costs one wait,
    // not two.
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == u"org.freedesktop.DBus.Error.UnknownMethod") {
        // Portals before version 2 have only Read, which wraps the value in one more variant.
        reply = read_setting(bus, QStringLiteral("Read"));
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    QVariant value = reply.arguments().constFirst();
    // Unwraps to any depth, so the replies of both methods end as the same plain value.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool is_number = false;
    // Without the flag a value that is no number would read as 0, a valid "no preference", and
    // GNOME's setting would not be asked.
    const std::uint32_t number = value.toUInt(&is_number);
    return is_number ? scheme_of(number) : std::nullopt;
}

std::optional<ColorScheme> gnome_color_scheme() {
    QProcess gsettings;
    gsettings.start(
        QStringLiteral("gsettings"),
        {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), color_scheme_key});
    // A tool that is not installed ends here too, as waitForFinished() returns false for a process
    // that did not start. For one that hangs, the second wait gives the killed process time to end
    // before `gsettings` is destroyed.
    if (!gsettings.waitForFinished(answer_wait_ms) ||
        gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0) {
        gsettings.kill();
        gsettings.waitForFinished(answer_wait_ms);
        return std::nullopt;
    }
    const QByteArray value = gsettings.readAllStandardOutput().trimmed();
    // The tool prints strings in single quotes, so the quotes are part of the comparison.
    if (value == "'prefer-dark'") {
        return ColorScheme::PreferDark;
    }
    if (value == "'prefer-light'") {
        return ColorScheme::PreferLight;
    }
    return value == "'default'" ? std::optional(ColorScheme::NoPreference) : std::nullopt;
}

Theme preferred_theme(const QDBusConnection& bus) {
    std::optional<ColorScheme> scheme = portal_color_scheme(bus);
    // "No preference" from the portal is an answer: GNOME is then not asked, and desktop_theme()
    // decides below.
    if (!scheme) {
        scheme = gnome_color_scheme();
    }
    switch (scheme.value_or(ColorScheme::NoPreference)) {
        case ColorScheme::PreferDark:
            return Theme::Dark;
        case ColorScheme::PreferLight:
            return Theme::Light;
        case ColorScheme::NoPreference:
            break;
    }
    return desktop_theme();
}

ColorSchemeWatcher::ColorSchemeWatcher(QDBusConnection bus, std::function<void()> changed)
    : bus_(std::move(bus)) {
    coalesce_.setSingleShot(true);
    // A zero interval fires on the next pass of the event loop, and start() on a running timer
    // restarts it, so signals handled in one pass lead to one call. The thread that creates the
    // watcher therefore needs an event loop.
    coalesce_.setInterval(0);
    QObject::connect(&coalesce_, &QTimer::timeout, &coalesce_, std::move(changed));
    // The signal only says that the setting changed; the timer's start() as its slot needs no
    // meta-object of our own, and a burst of signals gives one reading.
    subscribed_ = bus_.isConnected() &&
                  bus_.connect(portal_service, portal_path, settings_interface,
                               QStringLiteral("SettingChanged"), {appearance, color_scheme_key},
                               QString(), &coalesce_, SLOT(start()));
}

// The arguments have to be the same as those given to connect(), since that is how the bus
// connection finds the subscription to remove.
ColorSchemeWatcher::~ColorSchemeWatcher() {
    if (subscribed_) {
        bus_.disconnect(portal_service, portal_path, settings_interface,
                        QStringLiteral("SettingChanged"), {appearance, color_scheme_key}, QString(),
                        &coalesce_, SLOT(start()));
    }
}

}  // namespace quorvel::platform::detail

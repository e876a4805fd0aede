#pragma once

// Inside the platform library: whether the desktop asks for a light or a dark look, and word
// when it changes. Asked in order: the XDG desktop portal's org.freedesktop.appearance
// color-scheme (GNOME, KDE and others serve it over D-Bus, and tell when it changes), the GNOME
// interface setting, then GTK_THEME and the palette the desktop gave the program.

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>

#include <functional>
#include <optional>

#include "platform/application.h"

namespace quorvel::platform::detail {

// The values of a color-scheme setting.
enum class ColorScheme { NoPreference, PreferDark, PreferLight };

// The portal's color-scheme on `bus`; nothing when no portal answers within a second or it
// does not know the setting.
[[nodiscard]] std::optional<ColorScheme> portal_color_scheme(const QDBusConnection& bus);

// GNOME's org.gnome.desktop.interface color-scheme, as the gsettings tool reads it; nothing when
// the tool is missing, fails or the schema has no such key.
[[nodiscard]] std::optional<ColorScheme> gnome_color_scheme();

// The theme the desktop asks for: the portal's preference, else GNOME's, else desktop_theme()
// (GTK_THEME, the palette). Call before the program's palette replaces the desktop's.
[[nodiscard]] Theme preferred_theme(const QDBusConnection& bus);

// Runs `changed` on the UI thread after the portal on `bus` says its color-scheme changed
// (once for a burst of changes), for as long as the watcher lives.
class ColorSchemeWatcher {
  public:
    ColorSchemeWatcher(QDBusConnection bus, std::function<void()> changed);
    ~ColorSchemeWatcher();
    ColorSchemeWatcher(const ColorSchemeWatcher&) = delete;
    ColorSchemeWatcher& operator=(const ColorSchemeWatcher&) = delete;

    // Whether the bus took the subscription.
    [[nodiscard]] bool subscribed() const { return subscribed_; }

  private:
    QDBusConnection bus_;
    QTimer coalesce_;
    bool subscribed_ = false;
};

}  // namespace quorvel::platform::detail

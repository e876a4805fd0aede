// The look follows the desktop: its colour-scheme preference read through the XDG desktop
// portal (a fake one here, on a private session bus), GNOME's setting and GTK_THEME when no
// portal answers, and every shown window switched at once when the portal says it changed.
// Run as: dbus-run-session --config-file=session_bus.conf -- quorvel_desktop_look_tests
//         FAKE_PORTAL_SCRIPT
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "controls/button_widgets.h"
#include "layout/panel_widgets.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "theme/desktop_look.h"
#include "theme/theme_resources.h"
#include "windows/window_widgets.h"

namespace quorvel::platform {
namespace {

const char* fake_portal_script = nullptr;

// The fake portal's test interface: what a desktop's settings would do.
void tell_portal(const char* method, const QVariant& argument = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("com.lunewick.quorvel.FakePortal"), QString::fromLatin1(method));
    if (argument.isValid()) {
        call << argument;
    }
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
}

// Runs events until the theme is `theme`, for at most five seconds.
bool theme_becomes(Theme theme) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (current_theme() != theme && std::chrono::steady_clock::now() < give_up) {
        testing::process_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    testing::process_events();
    return current_theme() == theme;
}

template <class T>
T value_of(Result<T> result) {
    EXPECT_TRUE(result.has_value()) << result.error().message;
    return std::move(*result);
}

const std::string card_markup = R"(<Border
        xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation"
        xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml" x:Name="Card" Padding="12"
        Background="{ThemeResource CardBackgroundFillColorDefaultBrush}">
    <StackPanel Spacing="8">
        <TextBlock x:Name="Note" Text="Secondary text"
                   Foreground="{ThemeResource TextFillColorSecondaryBrush}"/>
        <Button x:Name="Go" Style="{StaticResource AccentButtonStyle}" Width="80" Height="32">
            <TextBlock Text="Send"/>
        </Button>
    </StackPanel>
</Border>)";

// One shown window holding the card.
struct CardWindow {
    Window window = Window::Create();
    Border card;

    CardWindow() {
        card = value_of(value_of(XamlReader::Load(card_markup)).As<Border>());
        EXPECT_TRUE(window.Content(card));
        EXPECT_TRUE(window.AppWindow().Resize({500, 400}));
        EXPECT_TRUE(window.Activate());
    }
    ~CardWindow() { static_cast<void>(window.Close()); }
    CardWindow(const CardWindow&) = delete;
    CardWindow& operator=(const CardWindow&) = delete;

    // Whether the window shows the current theme: its background, the card's theme resources
    // as drawn, and the accent fill of its button.
    void expect_current_theme(const char* which) const {
        SCOPED_TRACE(which);
        testing::process_events();
        const detail::ThemeColors& colors = detail::theme_colors();
        auto* widget = value_of(detail::resolve<detail::WindowWidget>(window));
        EXPECT_EQ(widget->palette().color(QPalette::Window), colors.window);
        // The card's fill is translucent: compared as set, not as drawn over the window.
        auto* border = dynamic_cast<detail::BorderWidget*>(
            value_of(detail::resolve<detail::Node>(card))->view());
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->background, colors.card_background);
        const auto note = value_of(card.FindNameAs<UIElement>("Note"));
        EXPECT_EQ(testing::shows_theme_colour(note, "TextFillColorSecondaryBrush"), true);
        auto* button = dynamic_cast<detail::ButtonWidget*>(
            value_of(detail::resolve<detail::Node>(value_of(card.FindName("Go"))))->view());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::Button), colors.accent);
    }
};

TEST(DesktopLook, StartsInThePortalsSchemeAndSwitchesEveryWindowWhenItChanges) {
    // The fake portal answered "prefer dark" (1) when the application started.
    ASSERT_EQ(current_theme(), Theme::Dark);
    CardWindow main;
    CardWindow history;
    main.expect_current_theme("main window, dark");
    history.expect_current_theme("second window, dark");

    tell_portal("Set", QVariant::fromValue(2u));  // prefer light
    ASSERT_TRUE(theme_becomes(Theme::Light));
    main.expect_current_theme("main window, light");
    history.expect_current_theme("second window, light");
    CardWindow later;
    later.expect_current_theme("window opened after the change");

    // No preference keeps the look in use: what the desktop's palette was is no longer known.
    // The answer to a later call comes after the signal, so the signal has been handled then.
    tell_portal("Set", QVariant::fromValue(0u));
    tell_portal("Mode", QStringLiteral("current"));
    testing::process_events();
    testing::process_events();
    EXPECT_EQ(current_theme(), Theme::Light);

    tell_portal("Set", QVariant::fromValue(1u));
    ASSERT_TRUE(theme_becomes(Theme::Dark));
    main.expect_current_theme("main window, dark again");
}

struct PortalCase {
    const char* name;
    const char* mode;  // of the fake portal
    unsigned value;
    std::optional<detail::ColorScheme> expected;
};

class PortalReading : public ::testing::TestWithParam<PortalCase> {
  protected:
    void TearDown() override {
        tell_portal("Mode", QStringLiteral("current"));
        tell_portal("Set", QVariant::fromValue(1u));
        EXPECT_TRUE(theme_becomes(Theme::Dark));
    }
};

TEST_P(PortalReading, GivesTheSchemeTheDesktopSet) {
    tell_portal("Mode", QString::fromLatin1(GetParam().mode));
    tell_portal("Set", QVariant::fromValue(GetParam().value));
    EXPECT_EQ(detail::portal_color_scheme(QDBusConnection::sessionBus()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Portal, PortalReading,
    ::testing::Values(PortalCase{"prefer_dark", "current", 1, detail::ColorScheme::PreferDark},
                      PortalCase{"prefer_light", "current", 2, detail::ColorScheme::PreferLight},
                      PortalCase{"no_preference", "current", 0, detail::ColorScheme::NoPreference},
                      PortalCase{"value_beyond_the_three", "current", 7, std::nullopt},
                      PortalCase{"old_portal_with_read_only", "old", 1,
                                 detail::ColorScheme::PreferDark},
                      PortalCase{"setting_not_found", "unknown", 1, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

// Without a portal (here: no bus at all), GNOME's setting, read with a gsettings on PATH, then
// GTK_THEME.
TEST(DesktopLook, WithoutAPortalReadsGnomesSettingThenGtkTheme) {
    const std::filesystem::path tools =
        std::filesystem::temp_directory_path() / ("quorvel-gsettings-" + std::to_string(getpid()));
    std::filesystem::create_directories(tools);
    const char* search_path = std::getenv("PATH");
    const std::string path = search_path != nullptr ? search_path : "";
    ::setenv("PATH", (tools.string() + ":" + path).c_str(), 1);
    const QDBusConnection no_bus(QStringLiteral("no such bus"));
    const struct {
        const char* name;
        const char* gsettings;  // the script's body
        const char* gtk_theme;
        Theme expected;
    } cases[] = {
        {"gnome_prefers_dark", "echo \"'prefer-dark'\"", "Adwaita", Theme::Dark},
        {"gnome_prefers_light", "echo \"'prefer-light'\"", "Adwaita:dark", Theme::Light},
        {"no_such_key_then_gtk_theme", "echo 'No such key' >&2; exit 1", "Adwaita:dark",
         Theme::Dark},
        {"no_preference_then_gtk_theme", "echo \"'default'\"", "Adwaita-dark", Theme::Dark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream script(tools / "gsettings");
            script << "#!/bin/sh\n"
                   << "[ \"$*\" = 'get org.gnome.desktop.interface color-scheme' ] || exit 2\n"
                   << c.gsettings << "\n";
        }
        std::filesystem::permissions(tools / "gsettings", std::filesystem::perms::owner_all);
        ::setenv("GTK_THEME", c.gtk_theme, 1);
        EXPECT_EQ(detail::preferred_theme(no_bus), c.expected);
    }
    ::unsetenv("GTK_THEME");
    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(tools);
}

}  // namespace
}  // namespace quorvel::platform

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // listing needs no portal
    }
    if (argc < 2) {
        std::fputs("usage: quorvel_desktop_look_tests FAKE_PORTAL_SCRIPT\n", stderr);
        return 2;
    }
    quorvel::platform::fake_portal_script = argv[1];
    // The portal prefers dark before the application reads the desktop's look.
    const std::string command =
        std::string("exec /usr/bin/python3 '") + quorvel::platform::fake_portal_script + "' 1";
    FILE* portal = popen(command.c_str(), "r");
    char line[16] = {};
    if (portal == nullptr || std::fgets(line, sizeof line, portal) == nullptr ||
        std::string(line) != "ready\n") {
        std::fputs("the fake portal did not start\n", stderr);
        return 1;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int app_argc = 1;
    quorvel::platform::Application application(app_argc, argv);
    const int status = RUN_ALL_TESTS();
    quorvel::platform::tell_portal("Quit");
    pclose(portal);
    return status;
}

#pragma once

// The process's application object: one per process, created on the thread that becomes the UI
// thread, before any window or markup.

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/error.h"

namespace quorvel::platform {

enum class Theme : std::uint8_t { Light, Dark };

class Application {
  public:
    // Starts the toolkit (argc/argv must outlive the object) and applies the theme that
    // follows the desktop's light or dark look, switching every window when the desktop's
    // portal says its colour scheme changed (see desktop_look.h).
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until the last window has closed; returns the loop's exit status.
    [[nodiscard]] int Run();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Names the program to the desktop with its application id: the desktop file it is launched
// from, which a Wayland compositor takes as its windows' app id, and its X11 window class, so
// the launcher, the task switcher and the icon theme all find the running program. Call after
// the Application is created and before its first window.
void use_application_id(std::string_view id);

// The theme in use (Light before any application exists).
[[nodiscard]] Theme current_theme();
// Switches theme for markup loaded from now on (for the render tool and tests; the program
// follows the desktop).
void use_theme(Theme theme);

}  // namespace quorvel::platform

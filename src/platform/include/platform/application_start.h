#pragma once

// Starting the toolkit without letting it end the process: Qt aborts when it cannot open a
// display or load its platform plugin, so the start is checked first and any fatal message the
// toolkit still raises while starting becomes an ordinary start-up failure.

#include <memory>

#include "common/error.h"
#include "platform/application.h"

namespace quorvel::platform {

// Whether a window system can be opened here: one of the platforms named by QT_QPA_PLATFORM
// (or the desktop's default when it is unset) is installed and, for X11 and Wayland, its
// display answers. Fails (generic_failure_code) with a message saying what is missing.
[[nodiscard]] Status probe_display();

// probe_display, then the Application. A fatal toolkit message raised while the Application is
// being created writes "Error: " and the message's structured form to stderr and ends the
// process with status 1, as any other start-up failure does.
[[nodiscard]] Result<std::unique_ptr<Application>> start_application(int& argc, char** argv);

}  // namespace quorvel::platform

#pragma once

namespace quorvel {

// The whole run: turns core dumps off in a release build (unless QUORVEL_ALLOW_CORE_DUMPS=1;
// a failure is written as "could not turn core dumps off: {}\n"), moves a legacy data folder,
// starts the window system, builds the main window and runs until the last window has closed.
// Returns the exit status: 0 after a normal run, 1 after a start-up failure (one "Error: " line
// on stderr) or when the main window could not be built ("failed to create main window: ...").
// The command line is not read.
[[nodiscard]] int run_application(int argc, char** argv);

}  // namespace quorvel

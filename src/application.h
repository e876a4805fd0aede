#pragma once

namespace quorvel {

// The whole run: moves a legacy data folder, starts the window system, builds the main window
// and runs until the last window has closed. Returns the exit status: 0 after a normal run, 1
// after a start-up failure (one "Error: " line on stderr) or when the main window could not be
// built ("failed to create main window: ..."). The command line is not read.
[[nodiscard]] int run_application(int argc, char** argv);

}  // namespace quorvel

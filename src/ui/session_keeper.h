#pragma once

// The open tabs kept across runs in the session file: brought back at the start, written
// again a moment after they change and when the window closes.

#include <chrono>

#include "common/error.h"
#include "platform/platform.h"

namespace quorvel {

// How long after an input or a change the tabs are looked at again (and written when they
// differ from what was last written): the most a crash can lose.
inline constexpr std::chrono::milliseconds session_check_delay{1000};

// On the UI thread, while the main window is built: opens the saved tabs, the selected one at
// once and selected, the others one at a time after the window has painted, each in its place.
// False when none was opened (no session, or an empty, damaged or unreadable one), so that the
// caller opens a fresh tab. A damaged file is kept aside and reported in one line on stderr,
// as is any other failure.
[[nodiscard]] bool restore_session();

// Watches the window's input for changes to the tabs from now on.
[[nodiscard]] Status keep_session(const platform::Window& window);

// A change to the open tabs (opened, closed, loaded, sent): they are looked at again soon.
// Nothing before keep_session.
void note_session_change();

// The window is closing: writes the tabs now if they differ from what was last written, the
// ones still waiting to be opened included, and stops restoring. Its failure is one line.
void save_session_now();

// Whether saved tabs are still waiting to be opened.
[[nodiscard]] bool restoring_session();

}  // namespace quorvel

#pragma once

// Asking the user for a file to save to.

#include <functional>
#include <string>
#include <string_view>

#include "common/error.h"
#include "platform/ui_element.h"

namespace quorvel::platform {

// Shows a save dialog, window-modal over the window of `owner`, proposing `suggested_name` in
// the folder of the last save (the Downloads folder at first). It is the desktop's own dialog
// where Qt has one for it (through the desktop portal where there is one). Never blocks:
// `chosen` runs later on the UI thread with the path (UTF-8) once the user has confirmed, and
// never when the dialog is cancelled; the dialog itself asks before an existing file is
// replaced. Fails when `owner` is not in a window.
[[nodiscard]] Status show_save_file_dialog(const UIElement& owner, std::string_view title,
                                           std::string_view suggested_name,
                                           std::function<void(std::string path)> chosen);

// Shows an open dialog for one existing file, window-modal over the window of `owner`, in the
// folder of the last file opened (the home folder at first); the desktop's own dialog as the
// save dialog is. Never blocks: `chosen` runs later on the UI thread with the path (UTF-8) once
// the user has picked a file, never when the dialog is cancelled. Fails when `owner` is not in
// a window.
[[nodiscard]] Status show_open_file_dialog(const UIElement& owner, std::string_view title,
                                           std::function<void(std::string path)> chosen);

}  // namespace quorvel::platform

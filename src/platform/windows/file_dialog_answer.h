#pragma once

// Inside the platform library: the test seam of the save dialog (testing.h,
// answer_save_dialogs). While set, it answers in place of the dialog.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::platform::detail {

using SaveDialogAnswer = std::function<std::optional<std::string>(std::string_view)>;

SaveDialogAnswer& save_dialog_answer();

// The open dialog's seam (answer_open_dialogs): returns the path picked, or nothing to cancel.
using OpenDialogAnswer = std::function<std::optional<std::string>()>;

OpenDialogAnswer& open_dialog_answer();

}  // namespace quorvel::platform::detail

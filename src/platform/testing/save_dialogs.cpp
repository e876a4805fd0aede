/*
 * Stores the caller's answer function in the slot that save_dialog_answer() returns, replacing the
 * one held before.
 */
#include "platform/file_dialog_answer.h"
#include "platform/testing.h"

namespace quorvel::platform::testing {

void answer_save_dialogs(
    std::function<std::optional<std::string>(std::string_view suggested_name)> answer) {
    detail::save_dialog_answer() = std::move(answer);
}

}  // namespace quorvel::platform::testing

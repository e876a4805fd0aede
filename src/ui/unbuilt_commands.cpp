#include "ui/unbuilt_commands.h"

namespace quorvel {

Status close_tabs(std::uint64_t, CloseScope) {
    return {};
}

Status duplicate_tab(std::uint64_t) {
    return {};
}

Status open_maker_page() {
    return {};
}

Status show_about_dialog(const platform::UIElement&) {
    return {};
}

void prompt_favorite_name(std::uint64_t) {}

Status open_history_window() {
    return {};
}

void close_history_window() {}

}  // namespace quorvel

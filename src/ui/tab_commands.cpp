#include "ui/tab_commands.h"

#include <fmt/format.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "ui/main_window.h"
#include "ui/request_tab_page.h"
#include "ui/tab_registry.h"

namespace quorvel {

namespace {

// The tabs of `ordered` that the scope closes around index `kept`, in visual order.
std::vector<SharedTab> tabs_to_close(std::span<const SharedTab> ordered, std::size_t kept,
                                     CloseScope scope) {
    std::vector<SharedTab> closing;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const bool closes = scope == CloseScope::Others ? i != kept
                            : scope == CloseScope::Left ? i < kept
                                                        : i > kept;
        if (closes) {
            closing.push_back(ordered[i]);
        }
    }
    return closing;
}

Error could_not_open(int result) {
    return make_error(fmt::format("Could not open {} (error {}).", maker_page_address, result));
}

}  // namespace

Status close_tabs(std::uint64_t tab_id, CloseScope scope) {
    const std::vector<SharedTab> ordered = tabs_in_order();
    std::optional<std::size_t> kept;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i]->tab_id == tab_id) {
            kept = i;
            break;
        }
    }
    if (!kept) {
        return {};
    }
    for (const SharedTab& tab : tabs_to_close(ordered, *kept, scope)) {
        if (Status closed = close_tab_item(tab->tab_item); !closed) {
            return closed;
        }
    }
    return main_window().tab_view.SelectedItem(ordered[*kept]->tab_item);
}

Status open_maker_page(LateFailure late_failure) {
    Status started = platform::start_web_opener(
        maker_page_address, [late_failure = std::move(late_failure)](int exit_status) {
            if (exit_status != 0 && late_failure) {
                late_failure(could_not_open(exit_status));
            }
        });
    if (!started) {
        return std::unexpected(could_not_open(-1));
    }
    return {};
}

}  // namespace quorvel

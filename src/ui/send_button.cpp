/*
 * Puts one of two fixed looks on a tab's send button; both public functions hand their constant to
 * the same helper, so each look sets the same properties and replaces the other completely.
 */
#include "ui/send_button.h"

#include <string_view>

namespace quorvel {

namespace {

struct ButtonLook {
    std::string_view name;
    std::string_view tool_tip;
    std::string_view glyph;  // UTF-8
    bool escape_cancels;
};

constexpr ButtonLook send_look = {"Send", "Send request (Enter)", "\uE724", false};
constexpr ButtonLook cancel_look = {"Cancel request", "Cancel request (Escape)", "\uE711", true};

Status show_look(const RequestTab& tab, const ButtonLook& look) {
    Status step = tab.send_button.AutomationName(look.name);
    // Accelerators on both elements are on only for the cancel look. The first failed step skips
    // the rest and is returned, with earlier changes left in place.
    for (const platform::UIElement* part : {&tab.send_row, &tab.request_card}) {
        if (step) {
            step = part->KeyboardAcceleratorsEnabled(look.escape_cancels);
        }
    }
    if (step) {
        step = tab.send_button.ToolTip(look.tool_tip);
    }
    if (step) {
        step = tab.send_icon.Glyph(look.glyph);
    }
    return step;
}

}  // namespace

Status show_send_look(const RequestTab& tab) {
    return show_look(tab, send_look);
}

Status show_cancel_look(const RequestTab& tab) {
    return show_look(tab, cancel_look);
}

}  // namespace quorvel

#include "ui/response_display.h"

#include <utility>

namespace quorvel {

ShownOutcome shown_outcome(SendOutcome outcome) {
    if (!outcome) {
        return std::unexpected(std::move(outcome.error()));
    }
    ResponseSummary response = std::move(*outcome);
    ShownResponse shown;
    shown.badge = status_badge_text(response.status, response.reason);
    shown.brushes = status_brushes(response.status);
    shown.elapsed = format_elapsed(response.elapsed);
    shown.size = format_size(response.size);
    shown.head = format_head_listing(response);
    {
        // The full body is not kept once its display text exists.
        const std::string body = std::move(response.body);
        shown.body = format_body_for_display(body, response.headers);
    }
    return shown;
}

std::string send_error_text(std::string_view error) {
    std::string text = "Could not send request:\n\n";
    text += error;
    return text;
}

}  // namespace quorvel

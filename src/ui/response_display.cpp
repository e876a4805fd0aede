#include "ui/response_display.h"

#include <utility>

#include "ui/body_file_name.h"

namespace quorvel {

ShownOutcome shown_outcome(SendOutcome outcome, std::string_view url) {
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
    shown.file_name = body_file_name(url, response.headers);
    shown.sent_url = std::string(url);
    if (std::optional<std::string> pretty =
            format_json_body_for_display(response.body, response.headers)) {
        shown.is_json = true;
        shown.body = std::move(*pretty);
        shown.raw_body = cut_copy_for_display(response.body);
    } else {
        shown.body = cut_copy_for_display(response.body);
    }
    // The text of a body that is valid UTF-8 is its bytes; of any other, only the bytes stay.
    shown.body_bytes = std::make_shared<const std::string>(response.original_body.empty()
                                                               ? std::move(response.body)
                                                               : std::move(response.original_body));
    return shown;
}

std::string send_error_text(std::string_view error) {
    std::string text = "Could not send request:\n\n";
    text += error;
    return text;
}

}  // namespace quorvel

/*
 * Turns the outcome of a send into the finished texts, flags and body bytes that the response area
 * shows, or passes its error on. shown_outcome takes the response over and moves parts out of it,
 * so its steps have a fixed order: the timing is moved after the tooltip and both warnings have
 * read it, and the body after its display text has been made.
 */
#include "ui/response_display.h"

#include <algorithm>
#include <utility>

#include "ui/body_file_name.h"
#include "ui/response_cookies_text.h"
#include "ui/sent_request_text.h"
#include "ui/timing_texts.h"

namespace quorvel {

ShownOutcome shown_outcome(SendOutcome outcome, std::string_view url,
                           const RequestSettings& settings) {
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
    shown.sent = format_sent_request(response.sent);
    shown.cookies = format_response_cookies(response.headers);
    shown.elapsed_tooltip = elapsed_tooltip(response.timing);
    // Any hop counts, so a request that starts on plain http and is redirected to https also sets
    // this flag when verification is off.
    shown.tls_unverified =
        !settings.verify_tls && std::ranges::any_of(response.timing.hops, [](const HopTiming& hop) {
            return hop.url.starts_with("https://");
        });
    shown.credentials_unencrypted =
        std::ranges::any_of(response.timing.hops, &HopTiming::credentials_unencrypted);
    shown.timing = std::move(response.timing);
    shown.kind = classify_body(body_bytes(response), response.headers);
    if (shown.kind == BodyKind::Image || shown.kind == BodyKind::Binary) {
        // Shown from its bytes: its text would be replacement characters.
    } else if (std::optional<std::string> pretty =
                   format_json_body_for_display(response.body, response.headers)) {
        shown.is_json = true;
        // Replaces the kind found by classify_body, because the body has now been formatted as
        // JSON.
        shown.kind = BodyKind::Json;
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

#pragma once

#include <expected>
#include <memory>
#include <string>

#include "records/request_settings.h"
#include "request/response_summary.h"
#include "screen_parts/response_format.h"
#include "ui/body_kind.h"

// The response area's texts for one outcome, made where the outcome arises (on the send's
// worker thread) so that the UI thread only puts them into its controls.
namespace quorvel {

// Everything the response area shows for a response.
struct ShownResponse {
    std::string badge;  // "200 OK"
    StatusBrushes brushes;
    std::string elapsed;  // format_elapsed
    std::string size;     // format_size
    std::string body;     // format_body_for_display
    std::string head;     // format_head_listing
    // Set when the body is JSON that parsed: `body` is then its pretty form and `raw_body`
    // the text as received, cut the same way. Empty for any other body.
    bool is_json = false;
    std::string raw_body;
    // The whole body as received after content decoding, byte for byte, for saving; shared
    // so that it reaches the UI thread and stays with the tab without a copy.
    std::shared_ptr<const std::string> body_bytes;
    std::string file_name;        // body_file_name, proposed for saving
    SendTiming timing;            // each hop's phases, for the Timing view
    std::string elapsed_tooltip;  // the phases behind `elapsed`
    // Warnings beside the badge: certificates not checked on an https send, and credentials
    // that some hop sent over plain http to another machine.
    bool tls_unverified = false;
    bool credentials_unencrypted = false;
    // How the body view shows it (classify_body; Json when `is_json`). An Image or Binary body
    // has no `body` text: the view shows `body_bytes` as a picture or as hex.
    BodyKind kind = BodyKind::Text;
    std::string sent;     // format_sent_request: the "Request" view
    std::string cookies;  // format_response_cookies: the "Cookies" view
    // The URL the request went to, its references resolved and secret values masked; empty
    // when not known.
    std::string sent_url;
};

// A response to show, or the error text of a send that got none (or was refused).
using ShownOutcome = std::expected<ShownResponse, std::string>;

// The texts of an outcome to a request for `url` (as sent, secrets masked). Pure; costs what
// checking a large body's JSON costs, so run it off the UI thread for large bodies. The outcome is
// taken by value so that the body moves into `body_bytes` instead of being copied.
// `settings` are those the request was sent with.
[[nodiscard]] ShownOutcome shown_outcome(SendOutcome outcome, std::string_view url = {},
                                         const RequestSettings& settings = {});

// "Could not send request:\n\n{error}" — the body text shown under the "Error" badge.
[[nodiscard]] std::string send_error_text(std::string_view error);

}  // namespace quorvel

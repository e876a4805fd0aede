#pragma once

#include <expected>
#include <string>

#include "request/response_summary.h"
#include "ui/response_format.h"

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

    bool operator==(const ShownResponse&) const = default;
};

// A response to show, or the error text of a send that got none (or was refused).
using ShownOutcome = std::expected<ShownResponse, std::string>;

// The texts of an outcome. Pure; costs what checking a large body's JSON costs, so run it off
// the UI thread for large bodies. The outcome is taken by value so the body's memory goes with it.
[[nodiscard]] ShownOutcome shown_outcome(SendOutcome outcome);

// "Could not send request:\n\n{error}" — the body text shown under the "Error" badge.
[[nodiscard]] std::string send_error_text(std::string_view error);

}  // namespace quorvel

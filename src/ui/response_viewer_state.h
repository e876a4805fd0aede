#pragma once

// What the response card keeps beside its controls for the body view's extras: the raw or
// pretty form of a JSON body, the find bar and saving the whole body (response_viewer.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "ui/body_kind.h"

namespace quorvel {

struct ResponseViewer {
    platform::UIElement card;
    platform::SelectorBar body_format;  // "Pretty" / "Raw", shown for a JSON body
    platform::Button save_button;
    platform::UIElement find_bar;
    platform::TextBox find_box;
    platform::TextBlock find_count;
    platform::StackPanel save_note;

    // The response shown: both forms of a JSON body as displayed, and the whole body for
    // saving (none after an error or before the first response).
    bool is_json = false;
    std::string pretty_body;
    std::string raw_body;
    std::shared_ptr<const std::string> body_bytes;
    std::string file_name;
    // The user's choice of form; it stays for the next response, as the Body / Headers one does.
    bool shows_raw = false;
    // How the body is shown: as text (coloured for JSON and markup), or from `body_bytes` as
    // a picture (its "Raw" form the hex rows) or as hex rows.
    BodyKind kind = BodyKind::Text;

    std::size_t match_count = 0;
    std::size_t current_match = 0;
    // While the body shown is cut for display: the matches of the find box's text in the whole
    // body, counted once per text searched, and how many of them the view does not show.
    std::optional<std::string> counted_needle;
    std::size_t whole_body_matches = 0;
    std::size_t matches_beyond_view = 0;
    // The number of the latest save, whose result alone the note shows.
    std::uint64_t latest_save = 0;
};

}  // namespace quorvel

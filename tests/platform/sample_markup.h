#pragma once

// Every screen of the program as its builders produce it, filled with fixed sample texts: the
// loader must read each of them. Each text is built once and kept, so callers may hold views of
// it and timed loops measure the reading, not the building.

#include <string>

#include "history_window/history_window_markup.h"
#include "screen_parts/dialog_markup.h"
#include "screen_parts/markup_text.h"
#include "ui/request_page_markup.h"
#include "ui/response_templates.h"
#include "ui/row_markup.h"
#include "ui/window_markup.h"

namespace quorvel::platform::samples {

// User text that breaks out of an attribute, closes an element or looks like a slot if the
// builders forget to escape it.
inline constexpr std::string_view hostile_text = R"(a"b&c<d>e</Grid>{0})";

// A "200 OK" status badge.
inline const std::string& badge() {
    static const std::string text = fill_template(
        status_badge_template, {namespace_attributes, "SystemFillColorSuccessBackgroundBrush",
                                escape_xml("200 OK"), "SystemFillColorSuccessBrush"});
    return text;
}

// The elapsed time beside the badge.
inline const std::string& secondary() {
    static const std::string text =
        fill_template(secondary_text_template, {namespace_attributes, escape_xml("154 ms")});
    return text;
}

// The main window content with its menu bar.
inline const std::string& window() {
    static const std::string text = main_window_markup();
    return text;
}

// The page of a new request tab.
inline const std::string& page() {
    static const std::string text = request_page_markup();
    return text;
}

// The header of a request tab.
inline const std::string& header() {
    static const std::string text = tab_header_markup();
    return text;
}

// The context menu of a request tab.
inline const std::string& tab_menu() {
    static const std::string text = tab_menu_markup();
    return text;
}

// An empty row of the Headers list (its key suggests header names).
inline const std::string& header_row() {
    static const std::string text = key_value_row_markup(headers_row);
    return text;
}

// An empty row of the Params list.
inline const std::string& param_row() {
    static const std::string text = key_value_row_markup(params_row);
    return text;
}

// The save-to-favorites name prompt.
inline const std::string& prompt() {
    static const std::string text = dialog_markup("Save to favorites", "Save", name_prompt_body);
    return text;
}

// The confirmation before clearing the history.
inline const std::string& confirm() {
    static const std::string text =
        dialog_markup("Clear history", "Clear history", confirmation_body);
    return text;
}

// The About dialog.
inline const std::string& about() {
    static const std::string text = about_dialog_markup("https://example.com/");
    return text;
}

// The history window content.
inline const std::string& history() {
    static const std::string text = history_window_markup();
    return text;
}

// A 404 history row whose tooltip and URL are hostile_text.
inline const std::string& history_row() {
    static const std::string text =
        history_row_markup({.tooltip = hostile_text,
                            .method = "GET",
                            .url = hostile_text,
                            .detail = "detail",
                            .badge_background = "SystemFillColorCautionBackgroundBrush",
                            .badge_text = "404",
                            .badge_foreground = "SystemFillColorCautionBrush",
                            .local_time = "2026-01-01 10:00:00"});
    return text;
}

// A favorite row without tooltip whose name is hostile_text.
inline const std::string& favorite_row() {
    static const std::string text = favorite_row_markup({.tooltip = "",
                                                         .method = "POST",
                                                         .name = hostile_text,
                                                         .secondary = "x · y",
                                                         .local_time = "2026-01-01 10:00:00"});
    return text;
}

}  // namespace quorvel::platform::samples

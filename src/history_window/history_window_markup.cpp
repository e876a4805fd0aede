/*
 * Fills the markup templates, escaping display texts on the way in so that a character such as &
 * in a URL cannot break the XML.
 */
#include "history_window/history_window_markup.h"

#include "screen_parts/markup_text.h"

namespace quorvel {

std::string history_window_markup() {
    return fill_template(history_window_template, {namespace_attributes});
}

// Arguments are matched to slots by position: the font list is {3}, used twice by the template,
// and inserting one shifts all later slots.
std::string history_row_markup(const HistoryRowTexts& row) {
    return fill_template(
        history_row_template,
        {namespace_attributes, escape_xml(row.tooltip), escape_xml(row.method),
         monospace_font_family, escape_xml(row.url), escape_xml(row.detail), row.badge_background,
         escape_xml(row.badge_text), row.badge_foreground, escape_xml(row.local_time)});
}

// The row goes in as it is: its own texts are already escaped, and escaping it again would turn
// its tags into text.
std::string under_day_header(std::string_view row_markup, std::string_view tooltip,
                             std::string_view header) {
    return fill_template(day_header_row_template, {namespace_attributes, escape_xml(tooltip),
                                                   row_markup, escape_xml(header)});
}

std::string favorite_row_markup(const FavoriteRowTexts& row) {
    return fill_template(favorite_row_template,
                         {namespace_attributes, escape_xml(row.tooltip), escape_xml(row.method),
                          monospace_font_family, escape_xml(row.name), escape_xml(row.secondary),
                          escape_xml(row.local_time)});
}

}  // namespace quorvel

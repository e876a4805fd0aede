/*
 * Builds the markup of a key/value row from the inside out: the key element is filled first and
 * then placed unescaped in the grid, while both placeholder texts are escaped.
 */
#include "ui/row_markup.h"

#include "screen_parts/markup_text.h"

namespace quorvel {

std::string key_value_row_markup(const RowKind& kind) {
    const std::string key_placeholder = escape_xml(kind.key_placeholder);
    const std::string key =
        fill_template(kind.suggests_header_names ? suggesting_key_template : plain_key_template,
                      {key_placeholder, monospace_font_family});
    return fill_template(row_template, {namespace_attributes, key,
                                        escape_xml(kind.value_placeholder), monospace_font_family});
}

}  // namespace quorvel

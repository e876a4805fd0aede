/*
 * Fills the upload templates' numbered slots; the argument order must match {0} and {1} in each
 * template.
 */
#include "ui/body_upload_markup.h"

#include "screen_parts/markup_text.h"

namespace quorvel {

std::string body_upload_panels_markup() {
    return fill_template(body_upload_panels_template, {monospace_font_family});
}

std::string part_row_markup() {
    return fill_template(part_row_template, {namespace_attributes, monospace_font_family});
}

}  // namespace quorvel

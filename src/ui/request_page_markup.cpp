/*
 * Builds the markup of a request tab by filling numbered slots; a value's place in the braces is
 * its slot number. The page, the tab header and the tab menu are separate texts, and each gets the
 * namespace attributes for its own root.
 */
#include "ui/request_page_markup.h"

#include "records/records.h"
#include "screen_parts/markup_text.h"
#include "ui/body_upload_markup.h"
#include "ui/form_rows_page.h"
#include "ui/markup_items.h"
#include "ui/settings_page_markup.h"

namespace quorvel {

std::string key_value_page_markup(const KeyValuePageSpec& page) {
    return fill_template(key_value_page_template, {page.page_name, page.visibility, page.key_label,
                                                   page.list_name, page.add_name, page.add_text});
}

std::string request_page_markup() {
    // Slot 9 takes two texts joined into one, so the upload panels and the form rows panel become
    // siblings inside BodyPage.
    return fill_template(
        page_template,
        {namespace_attributes, monospace_font_family, string_items(request_methods),
         key_value_page_markup(params_page), key_value_page_markup(headers_page),
         key_value_page_markup(cookies_page), combo_items(auth_type_labels),
         combo_items(body_type_names), settings_page_markup(),
         body_upload_panels_markup() + form_rows_panel_markup(), form_view_selector_markup()});
}

std::string settings_page_markup() {
    // No namespace attributes are passed: this page lands in slot 8, inside the Grid that declares
    // them.
    return fill_template(
        settings_page_template,
        {monospace_font_family, combo_items(redirect_labels), combo_items(verify_tls_labels),
         combo_items(proxy_mode_labels), combo_items(http_version_labels)});
}

std::string tab_header_markup() {
    return fill_template(tab_header_template, {namespace_attributes, monospace_font_family});
}

std::string tab_menu_markup() {
    return fill_template(tab_menu_template, {namespace_attributes});
}

}  // namespace quorvel

#include "screen_parts/dialog_markup.h"

#include "screen_parts/markup_text.h"

namespace quorvel {

std::string dialog_markup(std::string_view title, std::string_view primary_text,
                          std::string_view body) {
    return fill_template(dialog_template,
                         {namespace_attributes, escape_xml(title), escape_xml(primary_text), body});
}

std::string about_dialog_markup(std::string_view web_address) {
    return fill_template(
        about_dialog_template,
        {namespace_attributes, escape_xml(product_name), escape_xml(product_version),
         escape_xml(company_name), escape_xml(web_address)});
}

}  // namespace quorvel

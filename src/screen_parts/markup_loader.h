#pragma once

// Loading a markup text as a root element of the kind the caller expects.

#include <string_view>

#include "common/error.h"
#include "platform/markup_reader.h"

namespace quorvel {

namespace markup_loader_detail {
[[nodiscard]] Error wrong_root_kind(const platform::DependencyObject& root,
                                    std::string_view wanted);
}

// The parsed root as a Kind handle (platform::Grid, UIElement, MenuFlyout, ContentDialog, ...).
// Parse failures come back as the loader reports them; a root of another kind is an error with
// markup_parse_error_code naming both kinds. The root belongs to no window yet.
template <class Kind>
[[nodiscard]] Result<Kind> load_markup(std::string_view text) {
    auto root = platform::XamlReader::Load(text);
    if (!root)
        return std::unexpected(root.error());
    if (!root->template Is<Kind>()) {
        return std::unexpected(markup_loader_detail::wrong_root_kind(*root, Kind::type_name));
    }
    return root->template As<Kind>();
}

}  // namespace quorvel

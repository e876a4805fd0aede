#include "screen_parts/markup_loader.h"

#include <string>

namespace quorvel::markup_loader_detail {

Error wrong_root_kind(const platform::DependencyObject& root, std::string_view wanted) {
    const auto kind = root.Kind();
    const std::string actual = kind ? std::string(platform::kind_name(*kind)) : "an unknown kind";
    return Error{markup_parse_error_code,
                 "The markup's root is a " + actual + ", not a " + std::string(wanted) + "."};
}

}  // namespace quorvel::markup_loader_detail

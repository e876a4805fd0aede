#pragma once

#include <string_view>

namespace quorvel {

// The value without the optional white space (spaces and tabs only) around it.
[[nodiscard]] constexpr std::string_view trim_ows(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Calls visit(item) for each non-empty item of a comma-separated field value, trimmed; stops
// at the first item for which visit returns false, and then returns false too.
template <typename Visit>
bool for_each_list_item(std::string_view list, Visit visit) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view item = trim_ows(list.substr(0, comma));
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
        if (!item.empty() && !visit(item)) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvel

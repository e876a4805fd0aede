/*
 * Builds a tab's tool tip and masks a password by cutting the URL at fixed marks, without decoding
 * or checking it.
 */
#include "ui/tab_tool_tip.h"

#include "common/unicode_text.h"

namespace quorvel {

std::string without_password(std::string_view url) {
    const std::size_t scheme_end = url.find("://");
    const std::size_t authority = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
    // With no "/", "?" or "#" the search gives npos, which the minimum turns into the end of the
    // URL.
    const std::size_t authority_end = std::min(url.find_first_of("/?#", authority), url.size());
    const std::string_view host_part = url.substr(authority, authority_end - authority);
    // The last "@" ends the user information: a password may hold "@" of its own.
    const std::size_t at = host_part.rfind('@');
    if (at == std::string_view::npos) {
        return std::string(url);
    }
    const std::size_t colon = host_part.substr(0, at).find(':');
    // Without a colon, or with nothing between it and the "@", there is no password to mask.
    if (colon == std::string_view::npos || colon + 1 == at) {
        return std::string(url);
    }
    std::string masked(url.substr(0, authority + colon + 1));
    masked += masked_password;
    masked += url.substr(authority + at);
    return masked;
}

std::string tab_tool_tip(std::string_view method, std::string_view url) {
    std::string tip(method);
    tip += ' ';
    tip += without_password(trim_white_space(url));
    return tip;
}

}  // namespace quorvel

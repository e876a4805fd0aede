#include "request/request_url.h"

#include "common/unicode_text.h"
#include "request/percent_encoding.h"

namespace quorvel {
namespace {

// An empty value keeps its equals sign, as in "q=".
std::string encoded_query(std::span<const NameValue> params) {
    std::string query;
    for (const NameValue& param : params) {
        if (!query.empty()) {
            query.push_back('&');
        }
        query += percent_encode_component(param.name);
        query.push_back('=');
        query += percent_encode_component(param.value);
    }
    return query;
}

}  // namespace

Result<std::string> build_request_url(std::string_view url, std::span<const NameValue> params) {
    const std::string_view trimmed = trim_white_space(url);
    if (trimmed.empty()) {
        return std::unexpected(make_error("Enter a request URL."));
    }
    std::string base = trimmed.find("://") == std::string_view::npos
                           ? "http://" + std::string(trimmed)
                           : std::string(trimmed);
    // Going on without parameters would leave a bare "?" on a URL that has no query.
    if (params.empty()) {
        return base;
    }
    std::string fragment;
    // The fragment is cut before the search for "?", since a "?" inside it starts no query.
    if (const auto hash = base.find('#'); hash != std::string::npos) {
        fragment = base.substr(hash);
        base.resize(hash);
    }
    if (base.find('?') == std::string::npos) {
        // A base ending in "?" or "&" needs no separator: "/a?" becomes "/a?q=1", not "/a?&q=1".
        base.push_back('?');
    } else if (!base.ends_with('&') && !base.ends_with('?')) {
        base.push_back('&');
    }
    return base + encoded_query(params) + fragment;
}

}  // namespace quorvel

#include "request/proxy_environment.h"

#include <cstdlib>

namespace quorvel {

namespace {

// libcurl reads an empty variable as an unset one; so does this lookup.
bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<std::string> upper_case_http_proxy(std::string_view scheme) {
    if (scheme != "http" || is_set("http_proxy") || std::getenv("REQUEST_METHOD") != nullptr ||
        !is_set("HTTP_PROXY")) {
        return std::nullopt;
    }
    const char* value = std::getenv("HTTP_PROXY");
    return value != nullptr ? std::optional(std::string(value)) : std::nullopt;
}

}  // namespace quorvel

#include "request/proxy_environment.h"

#include <cstdlib>

namespace quorvel {

std::optional<std::string> upper_case_http_proxy(std::string_view scheme) {
    if (scheme != "http" || std::getenv("http_proxy") != nullptr ||
        std::getenv("REQUEST_METHOD") != nullptr) {
        return std::nullopt;
    }
    const char* proxy = std::getenv("HTTP_PROXY");
    if (proxy == nullptr || *proxy == '\0') {
        return std::nullopt;
    }
    return std::string(proxy);
}

}  // namespace quorvel

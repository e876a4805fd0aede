#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// One kept cookie, in the fields of libcurl's cookie lines (the Netscape form). The value is
// plain text in memory and sealed on disk.
struct KeptCookie {
    std::string domain;       // lower case, without a leading dot
    bool subdomains = false;  // also sent to the domain's subdomains
    std::string path;
    bool secure = false;
    bool http_only = false;
    std::int64_t expires = 0;  // Unix seconds; 0 for a cookie that ends with the session
    std::string name;
    std::string value;

    bool operator==(const KeptCookie&) const = default;
};

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// Where one hop of a send spent its time, as libcurl measures it: microseconds from the hop's
// start to the end of each phase (0 for a phase the hop did not need, such as a TLS handshake
// on plain http or a connection reused from the hop before).
struct HopTiming {
    std::uint16_t status = 0;
    std::string method;
    std::string url;  // scheme, host, port and path: the query and user info may carry secrets
    std::uint64_t name_lookup_us = 0;
    std::uint64_t connect_us = 0;
    std::uint64_t tls_us = 0;   // end of the TLS handshake, 0 without one
    std::uint64_t sent_us = 0;  // ready to send the request
    std::uint64_t first_byte_us = 0;
    std::uint64_t total_us = 0;
    // Credential headers the redirect to this hop dropped ("authorization", "cookie", ...).
    std::vector<std::string> dropped;
    bool downgraded = false;               // reached by a redirect from https to http
    bool credentials_unencrypted = false;  // sent credentials over plain http off loopback

    bool operator==(const HopTiming&) const = default;
};

// Every hop of one send in order, the whole send's network time and, apart from it, the time
// the program took to make the response ready to show.
struct SendTiming {
    std::vector<HopTiming> hops;
    std::uint64_t network_us = 0;
    std::uint64_t present_us = 0;

    bool operator==(const SendTiming&) const = default;
};

}  // namespace quorvel

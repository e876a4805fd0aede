#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The second line under a failed send's error text: what the transport knew of the exchange
// (the host and port it tried, the address that name resolved to, the system's error). It
// names no more of the request than its host and port: no path, query, user or password.
namespace quorvel {

// What libcurl could tell about a transfer that failed.
struct TransportFacts {
    enum class Stage : std::uint8_t { Resolving, Connecting, Exchanging };
    Stage stage = Stage::Exchanging;
    std::string host;     // the URL's host, as the URL names it
    long port = 0;        // the port tried (the scheme's when the URL names none)
    std::string address;  // the address connected to or tried, empty when none was
    int os_error = 0;     // errno of the last failed system call, 0 when none
    // libcurl's own message (its error buffer); left out when it names a part of the request
    // that must not be shown.
    std::string message;
    // The port of `address`, 0 when unknown. Another port than `port` means a proxy's.
    long address_port = 0;
};

// The parts of the request that the line must never show, to keep libcurl's message out of it
// when it names one of them.
struct HiddenParts {
    std::string_view user;
    std::string_view password;
    std::string_view query;
    std::string_view path;
};

// "Could not connect to 127.0.0.1 port 1: Connection refused",
// "Could not resolve host no-such-host.invalid (port 80)",
// "With example.com (93.184.216.34) port 443: {libcurl's message}",
// "Could not connect to the proxy 127.0.0.1 port 3128 (for example.com port 80): {error}";
// empty when nothing is known.
[[nodiscard]] std::string failure_detail_line(const TransportFacts& facts,
                                              const HiddenParts& hidden = {});

// The error text a send's completion is given: the short text, then, after a line break, the
// detail line when there is one. The history entry keeps the short text alone.
[[nodiscard]] std::string error_with_detail(std::string_view error, std::string_view detail);

}  // namespace quorvel

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// Where a send finds its proxy. Positions are the indexes of the proxy selector.
enum class ProxyMode : std::uint8_t { Environment = 0, None = 1, Explicit = 2 };

inline constexpr std::array<std::string_view, 3> proxy_mode_names = {"environment", "none",
                                                                     "explicit"};

// The HTTP version a send asks for. Positions are the indexes of the version selector.
enum class HttpVersion : std::uint8_t { Automatic = 0, Http11 = 1, Http2 = 2 };

inline constexpr std::array<std::string_view, 3> http_version_names = {"auto", "1.1", "2"};

inline constexpr std::uint32_t default_timeout_seconds = 60;
// The longest timeout honoured (a day); longer ones are refused, never shortened.
inline constexpr std::uint32_t longest_timeout_seconds = 86'400;

// How one request is sent, beyond what it says. In memory the passphrase is plain text; at
// rest it is sealed like the Auth secrets.
struct RequestSettings {
    std::uint32_t timeout_seconds = default_timeout_seconds;  // 0: no limit at all
    bool follow_redirects = true;
    bool verify_tls = true;
    std::string ca_file;      // empty: the system's roots
    std::string client_cert;  // PEM, or PKCS#12 when it ends in .p12 or .pfx
    std::string client_key;   // PEM key of a PEM certificate; empty when the file holds both
    std::string passphrase;   // of the key or the PKCS#12 file (secret)
    ProxyMode proxy = ProxyMode::Environment;
    std::string proxy_url;     // for ProxyMode::Explicit
    std::string proxy_bypass;  // hosts that go direct, separated by commas
    HttpVersion http_version = HttpVersion::Automatic;
    // The stored text of a passphrase that could not be opened when read (written back as it
    // was, like Auth::unopened); not compared.
    std::string unopened_passphrase;

    bool operator==(const RequestSettings& other) const {
        return timeout_seconds == other.timeout_seconds &&
               follow_redirects == other.follow_redirects && verify_tls == other.verify_tls &&
               ca_file == other.ca_file && client_cert == other.client_cert &&
               client_key == other.client_key && passphrase == other.passphrase &&
               proxy == other.proxy && proxy_url == other.proxy_url &&
               proxy_bypass == other.proxy_bypass && http_version == other.http_version;
    }

    // Default settings are left out of the JSON form.
    [[nodiscard]] bool is_default() const { return *this == RequestSettings{}; }
};

}  // namespace quorvel

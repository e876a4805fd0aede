#include "request/curl_errors.h"

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

bool is_tls_failure(CURLcode code) {
    constexpr std::array tls_codes = {CURLE_SSL_CONNECT_ERROR,
                                      CURLE_SSL_ENGINE_NOTFOUND,
                                      CURLE_SSL_ENGINE_SETFAILED,
                                      CURLE_SSL_CERTPROBLEM,
                                      CURLE_SSL_CIPHER,
                                      CURLE_PEER_FAILED_VERIFICATION,
                                      CURLE_SSL_ENGINE_INITFAILED,
                                      CURLE_USE_SSL_FAILED,
                                      CURLE_SSL_CACERT_BADFILE,
                                      CURLE_SSL_SHUTDOWN_FAILED,
                                      CURLE_SSL_CRL_BADFILE,
                                      CURLE_SSL_ISSUER_ERROR,
                                      CURLE_SSL_PINNEDPUBKEYNOTMATCH,
                                      CURLE_SSL_INVALIDCERTSTATUS,
                                      CURLE_SSL_CLIENTCERT};
    return std::ranges::find(tls_codes, code) != tls_codes.end();
}

// libcurl's name of its TLS library with the version, "OpenSSL/3.0.11".
std::string_view tls_library_version() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info->ssl_version ? info->ssl_version : "TLS";
}

// The library's name ("OpenSSL"), then the cause. libcurl starts some of the library's own
// messages with its name and version ("OpenSSL/3.0.11: error:…"); the name is given once.
std::string describe_tls_failure(std::string_view detail) {
    const std::string_view version = tls_library_version();
    if (detail.starts_with(version) && detail.substr(version.size()).starts_with(": ")) {
        detail.remove_prefix(version.size() + 2);
    }
    return std::string(version.substr(0, version.find('/'))) + ": " + std::string(detail);
}

bool is_proxy_tunnel_failure(std::string_view detail) {
    return detail.starts_with("CONNECT tunnel failed") || detail.starts_with("Proxy CONNECT");
}

std::string describe_connection_failure(CURLcode code, std::string_view detail) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "host not found";
        case CURLE_COULDNT_CONNECT:
            if (detail.starts_with("Unsupported proxy")) {
                return "invalid proxy url";
            }
            return is_proxy_tunnel_failure(detail) ? "CONNECT proxy failed: " + std::string(detail)
                                                   : "connection failed";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return detail.starts_with("Unsupported proxy") || detail.contains("proxy syntax")
                       ? "invalid proxy url"
                       : "CONNECT proxy failed: " + std::string(detail);
        case CURLE_PROXY:
            return "CONNECT proxy failed: " + std::string(detail);
        case CURLE_URL_MALFORMAT:
            return "bad uri: " + std::string(detail);
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
        case CURLE_QUIC_CONNECT_ERROR:
            return "protocol: " + std::string(detail);
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            if (is_proxy_tunnel_failure(detail)) {
                return "CONNECT proxy failed: " + std::string(detail);
            }
            return "io: " + std::string(detail);
        default:
            return "other: " + std::string(detail);
    }
}

}  // namespace

std::string describe_transfer_failure(CURLcode code, std::string_view detail,
                                      const TransferState& state) {
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return "timeout: global";
    }
    if (is_tls_failure(code)) {
        return describe_tls_failure(detail);
    }
    if (state.head_received && code != CURLE_OUT_OF_MEMORY) {
        return "failed to read response body: " + std::string(detail);
    }
    return describe_connection_failure(code, detail);
}

}  // namespace quorvel

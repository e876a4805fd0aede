/*
 * Checks a request's transfer settings and puts them on a libcurl easy handle. find_settings_fault
 * comes before the transfer and returns the first problem as text. apply_transfer_settings then
 * sets TLS, proxy and HTTP version without repeating those checks. settings_failure comes after a
 * failed transfer and words the client certificate errors that opening the files could not reveal.
 */
#include "request/transfer_settings.h"

#include <unistd.h>

#include <fcntl.h>
#include <array>
#include <cerrno>
#include <cstring>

#include "common/unicode_text.h"
#include "request/curl_handles.h"
#include "request/proxy_environment.h"

namespace quorvel {
namespace {

// Why a file cannot be opened for reading, or nothing when it can.
std::optional<std::string> unreadable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::string(std::strerror(errno));
    }
    ::close(fd);
    return std::nullopt;
}

// An empty path means the setting is not used, which is no fault. Otherwise the text names the
// setting, the path and the system's reason.
std::optional<std::string> file_fault(std::string_view setting, const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    if (auto why = unreadable(path)) {
        return std::string(setting) + ": cannot read \"" + path + "\" (" + *why + ")";
    }
    return std::nullopt;
}

constexpr std::array<std::string_view, 6> proxy_schemes = {"http",    "https",  "socks4",
                                                           "socks4a", "socks5", "socks5h"};

bool is_proxy_url(const std::string& text) {
    CurlUrl url(curl_url());
    if (!url || text.empty() ||
        curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_DEFAULT_SCHEME) != CURLUE_OK) {
        return false;
    }
    // Both start as null because a failed first lookup skips the second, and curl_free accepts
    // null.
    char* scheme = nullptr;
    char* host = nullptr;
    const bool parts = curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                       curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
    bool known = false;
    if (parts) {
        for (std::string_view name : proxy_schemes) {
            known = known || equals_ignoring_ascii_case(name, scheme);
        }
        known = known && *host != '\0';
    }
    // The strings belong to the caller of curl_url_get, and they are freed only after the
    // comparisons that read them.
    curl_free(scheme);
    curl_free(host);
    return known;
}

// libcurl's bypass list is names separated by commas; white space around them is dropped.
std::string bypass_list(std::string_view typed) {
    // Empty names are skipped, so " a.example, ,b.example" becomes "a.example,b.example".
    std::string list;
    while (!typed.empty()) {
        const std::size_t comma = typed.find(',');
        const std::string_view name = trim_white_space(typed.substr(0, comma));
        if (!name.empty()) {
            list += list.empty() ? "" : ",";
            list += name;
        }
        typed = comma == std::string_view::npos ? std::string_view() : typed.substr(comma + 1);
    }
    return list;
}

void apply_proxy(CURL* easy, const RequestSettings& settings, std::string_view scheme) {
    switch (settings.proxy) {
        case ProxyMode::Environment:
            // With no value here the option stays unset, which leaves libcurl to its own look at
            // the environment.
            if (auto proxy = upper_case_http_proxy(scheme)) {
                curl_easy_setopt(easy, CURLOPT_PROXY, proxy->c_str());
            }
            return;
        case ProxyMode::None:
            // An empty proxy switches off libcurl's own look at the environment.
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
            return;
        case ProxyMode::Explicit: {
            curl_easy_setopt(easy, CURLOPT_PROXY, settings.proxy_url.c_str());
            const std::string bypass = bypass_list(settings.proxy_bypass);
            // Set even when the list is empty: an empty string makes libcurl ignore a no_proxy
            // variable, so the explicit proxy serves every host. libcurl copies the text, so the
            // local string may end here.
            curl_easy_setopt(easy, CURLOPT_NOPROXY, bypass.c_str());
            return;
        }
    }
}

void apply_tls(CURL* easy, const RequestSettings& settings) {
    // Two separate checks, the certificate chain and the host name; libcurl has both on unless
    // they are switched off here.
    if (!settings.verify_tls) {
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    if (!settings.ca_file.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings.ca_file.c_str());
    }
    // The key and the passphrase belong to the client certificate and are not applied without one.
    if (settings.client_cert.empty()) {
        return;
    }
    curl_easy_setopt(easy, CURLOPT_SSLCERT, settings.client_cert.c_str());
    // libcurl takes the file for PEM unless told otherwise, so the type is set from the name's
    // ending.
    curl_easy_setopt(easy, CURLOPT_SSLCERTTYPE,
                     is_pkcs12_file(settings.client_cert) ? "P12" : "PEM");
    if (!settings.client_key.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSLKEY, settings.client_key.c_str());
    }
    if (!settings.passphrase.empty()) {
        curl_easy_setopt(easy, CURLOPT_KEYPASSWD, settings.passphrase.c_str());
    }
}

long http_version_option(HttpVersion version, std::string_view scheme) {
    switch (version) {
        case HttpVersion::Http11:
            return CURL_HTTP_VERSION_1_1;
        case HttpVersion::Http2:
            // Over TLS the version is agreed by ALPN; plain http has no such step.
            return scheme == "https" ? CURL_HTTP_VERSION_2TLS : CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE;
        case HttpVersion::Automatic:
            break;
    }
    // Stands for no preference; apply_transfer_settings then leaves the handle's version option
    // alone.
    return CURL_HTTP_VERSION_NONE;
}

}  // namespace

bool is_pkcs12_file(std::string_view path) {
    // The length test comes first because size() - 4 would wrap around for a shorter path.
    return path.size() >= 4 && (equals_ignoring_ascii_case(path.substr(path.size() - 4), ".p12") ||
                                equals_ignoring_ascii_case(path.substr(path.size() - 4), ".pfx"));
}

std::optional<std::string> find_settings_fault(const RequestSettings& settings) {
    if (settings.timeout_seconds > longest_timeout_seconds) {
        return "Timeout: " + std::to_string(settings.timeout_seconds) +
               " s is longer than a day (86400 s)";
    }
    if (auto fault = file_fault("CA bundle", settings.ca_file)) {
        return fault;
    }
    // Tested before the key file is opened, so a key on its own is reported as lacking its
    // certificate even when the file is also unreadable.
    if (settings.client_cert.empty() && !settings.client_key.empty()) {
        return "Client key: \"" + settings.client_key + "\" needs a client certificate";
    }
    if (auto fault = file_fault("Client certificate", settings.client_cert)) {
        return fault;
    }
    if (auto fault = file_fault("Client key", settings.client_key)) {
        return fault;
    }
    // The URL matters in Explicit mode alone; text left in the field under another mode is no
    // fault.
    if (settings.proxy == ProxyMode::Explicit && !is_proxy_url(settings.proxy_url)) {
        return "Proxy: \"" + settings.proxy_url +
               "\" is not a proxy URL (for example http://proxy.example:3128)";
    }
    return std::nullopt;
}

void apply_transfer_settings(CURL* easy, const RequestSettings& settings, std::string_view scheme) {
    apply_tls(easy, settings);
    apply_proxy(easy, settings, scheme);
    if (const long version = http_version_option(settings.http_version, scheme);
        version != CURL_HTTP_VERSION_NONE) {
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, version);
    }
}

// Returns nothing when no client certificate is set or the code is a different one, so the caller
// knows this wording does not apply.
std::optional<std::string> settings_failure(CURLcode code, const RequestSettings& settings,
                                            std::string_view detail) {
    if (settings.client_cert.empty() || code != CURLE_SSL_CERTPROBLEM) {
        return std::nullopt;
    }
    // Names the file most likely at fault. A PKCS#12 file can hold the key as well, so "me.p12" is
    // named even if a key file is set; "me.pem" with "me.key" names the key.
    const std::string& file = settings.client_key.empty() || is_pkcs12_file(settings.client_cert)
                                  ? settings.client_cert
                                  : settings.client_key;
    // The passphrase is hinted at only when one was given, and its text is not included.
    return "Client certificate: cannot use \"" + file + "\"" +
           (settings.passphrase.empty() ? "" : " (is the passphrase right?)") + ": " +
           std::string(detail);
}

}  // namespace quorvel

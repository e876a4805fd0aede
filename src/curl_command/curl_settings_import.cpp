/*
 * Applies the setting options of a curl command to existing request settings and collects messages
 * on what was changed or could not be taken. read_setting_options goes over the list twice:
 * read_one stores the values that stand alone, then the certificate type and the proxy bypass are
 * judged against the finished settings. Fields that no option touches keep the caller's values,
 * and messages are appended to those already there.
 */
#include "curl_command/curl_settings_import.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "common/unicode_text.h"
#include "request/transfer_settings.h"

namespace quorvel {
namespace {

// curl's --max-time argument: seconds, with a fraction after a "." perhaps.
std::optional<double> seconds_of(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    // Parses the same way in every locale. The fixed format knows no exponent, so "1e3" stops at
    // the e, short of the end, and is refused below.
    const auto [stop, failure] =
        std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    // Written as !(seconds >= 0) so that NaN is refused as well; seconds < 0 would let it through.
    // Empty text fails in from_chars.
    if (failure != std::errc() || stop != end || !(seconds >= 0)) {
        return std::nullopt;
    }
    return seconds;
}

void read_timeout(const SettingText& option, RequestSettings& settings, ImportMessages& messages) {
    const std::optional<double> seconds = seconds_of(option.value);
    const std::string written = option.option + " " + option.value;
    if (!seconds) {
        messages.not_imported.push_back(written);
        return;
    }
    // Has to come before the cast below, since converting a double too large for std::uint32_t is
    // undefined. An infinite value ends here too.
    if (*seconds > longest_timeout_seconds) {
        settings.timeout_seconds = longest_timeout_seconds;
        messages.notes.push_back("Timeout shortened to a day (" + written + ").");
        return;
    }
    // Rounding up keeps a short timeout from becoming 0: 0.4 turns into 1 and 2.5 into 3, both
    // with a note, while 3 or 3.0 passes without one.
    const double whole = std::ceil(*seconds);
    settings.timeout_seconds = static_cast<std::uint32_t>(whole);
    if (whole != *seconds) {
        messages.notes.push_back("Timeout rounded up to " +
                                 std::to_string(settings.timeout_seconds) + " s (" + written +
                                 ").");
    }
}

// "file:passphrase" as curl reads --cert: "\:" and "\\" stand for ":" and "\" in the name.
void read_certificate(const std::string& text, RequestSettings& settings) {
    std::string file;
    // For example, C\:\\a.pem:pw gives the file C:\a.pem and the passphrase pw.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A backslash before any other character, or at the very end, is an ordinary part of the
        // name.
        if (c == '\\' && at + 1 < text.size() && (text[at + 1] == ':' || text[at + 1] == '\\')) {
            file.push_back(text[++at]);
        } else if (c == ':') {
            // Everything after the first bare colon is taken as it stands, further colons
            // included: c.pem:a:b gives a:b. Without a colon the passphrase is not touched, so one
            // from an earlier --pass survives.
            settings.passphrase = text.substr(at + 1);
            break;
        } else {
            file.push_back(c);
        }
    }
    settings.client_cert = std::move(file);
}

// Each case overwrites its field, which makes the later of two like options win.
void read_one(const SettingText& option, RequestSettings& settings, ImportMessages& messages) {
    switch (option.setting) {
        case SettingOption::Insecure:
            settings.verify_tls = false;
            messages.notes.push_back("Server certificates are not checked (" + option.option +
                                     ").");
            return;
        case SettingOption::MaxTime:
            read_timeout(option, settings, messages);
            return;
        case SettingOption::Proxy:
            // An empty proxy is curl's way of saying none.
            settings.proxy = option.value.empty() ? ProxyMode::None : ProxyMode::Explicit;
            // Assigned even when empty, so that -x "" also clears the address of an earlier -x.
            settings.proxy_url = option.value;
            return;
        case SettingOption::Http11:
            settings.http_version = HttpVersion::Http11;
            return;
        case SettingOption::Http2:
            settings.http_version = HttpVersion::Http2;
            return;
        case SettingOption::CaCert:
            settings.ca_file = option.value;
            return;
        case SettingOption::Cert:
            read_certificate(option.value, settings);
            return;
        case SettingOption::Key:
            settings.client_key = option.value;
            return;
        case SettingOption::Pass:
            settings.passphrase = option.value;
            return;
        case SettingOption::Location:
            settings.follow_redirects = true;
            return;
        case SettingOption::NoLocation:
            settings.follow_redirects = false;
            return;
        case SettingOption::NoProxy:
        case SettingOption::CertType:
            return;  // read once the rest is known
    }
}

// The certificate's type follows from its file name; a type the name does not give is listed.
void check_certificate_type(const SettingText& option, const RequestSettings& settings,
                            ImportMessages& messages) {
    // The settings hold no separate type, so the option can merely confirm what the file name
    // says. "P12" or "PEM" in any letter case is accepted silently when it agrees; another type,
    // or one without a certificate, is listed.
    const bool pkcs12 = is_pkcs12_file(settings.client_cert);
    const bool named = (pkcs12 && equals_ignoring_ascii_case(option.value, "P12")) ||
                       (!pkcs12 && equals_ignoring_ascii_case(option.value, "PEM"));
    if (!named || settings.client_cert.empty()) {
        messages.not_imported.push_back(option.option + " " + option.value);
    }
}

void read_bypass(const SettingText& option, RequestSettings& settings, ImportMessages& messages) {
    // With an explicit proxy the value is stored as given, "*" included. Without one, "*" is the
    // single value that can be expressed, as no proxy at all.
    if (settings.proxy == ProxyMode::Explicit) {
        settings.proxy_bypass = option.value;
    } else if (option.value == "*") {
        settings.proxy = ProxyMode::None;
    } else {
        messages.not_imported.push_back(option.option + " " + option.value);
    }
}

}  // namespace

void read_setting_options(const std::vector<SettingText>& options, RequestSettings& settings,
                          ImportMessages& messages) {
    for (const SettingText& option : options) {
        read_one(option, settings, messages);
    }
    for (const SettingText& option : options) {
        if (option.setting == SettingOption::CertType) {
            check_certificate_type(option, settings, messages);
        } else if (option.setting == SettingOption::NoProxy) {
            read_bypass(option, settings, messages);
        }
    }
}

}  // namespace quorvel

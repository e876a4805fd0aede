/*
 * Describes the curl options the importer knows as one constant table and finds rows in it. A row
 * tells the caller two things: whether the option consumes an argument, and which effect the
 * option has on the request. long_option and short_option scan the same table from the top, one by
 * name and the other by letter, and hand back a copy of the first match or nothing. The table is
 * built at compile time and not changed afterwards, so lookups share no mutable state and may come
 * in any order.
 */
#include "curl_command/curl_option_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "curl_command/curl_options.h"

namespace quorvel {
namespace {

using enum OptionEffect;

// The data_kind byte of a row is shared by two enums, so 2 means Binary in a Data row but Proxy in
// a Setting row. The byte has no meaning without the row's effect, and whoever reads it must cast
// back to the enum that the effect implies.
constexpr std::uint8_t kind(DataKind data_kind) {
    return std::to_underlying(data_kind);
}

// Overload for Setting rows. The enum's underlying type is already std::uint8_t, so nothing is
// narrowed inside the braces of the table.
constexpr std::uint8_t kind(SettingOption setting) {
    return std::to_underlying(setting);
}

// The bool decides whether the reader consumes a further word, so a wrong value shifts everything
// after it: with false for "output", the file name in "-o out.txt" would be read as a URL. Names
// and letters have to stay unique, because a lookup stops at the first match and a later duplicate
// is not reached. Rows with '\0' can be found by long name alone.
constexpr auto option_table = std::to_array<OptionSpec>({
    {"request", 'X', true, Method},
    {"url", '\0', true, Url},
    {"header", 'H', true, Header},
    {"user-agent", 'A', true, UserAgent},
    {"referer", 'e', true, Referer},
    {"data", 'd', true, Data, kind(DataKind::Ascii)},
    {"data-ascii", '\0', true, Data, kind(DataKind::Ascii)},
    {"data-raw", '\0', true, Data, kind(DataKind::Raw)},
    {"data-binary", '\0', true, Data, kind(DataKind::Binary)},
    {"data-urlencode", '\0', true, Data, kind(DataKind::UrlEncode)},
    {"json", '\0', true, Data, kind(DataKind::Json)},
    {"url-query", '\0', true, UrlQuery},
    {"user", 'u', true, User},
    {"oauth2-bearer", '\0', true, Bearer},
    {"cookie", 'b', true, Cookie},
    {"get", 'G', false, Get},
    {"head", 'I', false, Head},
    // Done by every send anyway.
    {"compressed", '\0', false, Ignored},
    {"globoff", 'g', false, Ignored},
    {"basic", '\0', false, Ignored},
    // Output and progress only.
    {"silent", 's', false, Ignored},
    {"show-error", 'S', false, Ignored},
    {"verbose", 'v', false, Ignored},
    {"include", 'i', false, Ignored},
    {"output", 'o', true, Ignored},
    {"remote-name", 'O', false, Ignored},
    {"remote-header-name", 'J', false, Ignored},
    {"write-out", 'w', true, Ignored},
    {"progress-bar", '#', false, Ignored},
    {"no-progress-meter", '\0', false, Ignored},
    {"fail", 'f', false, Ignored},
    {"fail-with-body", '\0', false, Ignored},
    {"dump-header", 'D', true, Ignored},
    {"trace", '\0', true, Ignored},
    {"trace-ascii", '\0', true, Ignored},
    {"trace-time", '\0', false, Ignored},
    {"stderr", '\0', true, Ignored},
    {"no-buffer", 'N', false, Ignored},
    {"create-dirs", '\0', false, Ignored},
    {"styled-output", '\0', false, Ignored},
    {"no-styled-output", '\0', false, Ignored},
    {"raw", '\0', false, Ignored},
    {"disable", 'q', false, Ignored},
    // Request settings and multipart or file bodies.
    {"location", 'L', false, Setting, kind(SettingOption::Location)},
    {"no-location", '\0', false, Setting, kind(SettingOption::NoLocation)},
    {"insecure", 'k', false, Setting, kind(SettingOption::Insecure)},
    {"max-time", 'm', true, Setting, kind(SettingOption::MaxTime)},
    {"proxy", 'x', true, Setting, kind(SettingOption::Proxy)},
    {"noproxy", '\0', true, Setting, kind(SettingOption::NoProxy)},
    {"http1.1", '\0', false, Setting, kind(SettingOption::Http11)},
    {"http2", '\0', false, Setting, kind(SettingOption::Http2)},
    {"http2-prior-knowledge", '\0', false, Setting, kind(SettingOption::Http2)},
    {"cacert", '\0', true, Setting, kind(SettingOption::CaCert)},
    {"cert", 'E', true, Setting, kind(SettingOption::Cert)},
    {"cert-type", '\0', true, Setting, kind(SettingOption::CertType)},
    {"key", '\0', true, Setting, kind(SettingOption::Key)},
    {"pass", '\0', true, Setting, kind(SettingOption::Pass)},
    {"form", 'F', true, Form},
    {"form-string", '\0', true, Form, 1},
    {"upload-file", 'T', true, UploadFile},
    // Never taken: the program has no setting for them.
    {"http1.0", '0', false, NotImported},
    {"http3", '\0', false, NotImported},
    {"connect-timeout", '\0', true, NotImported},
    {"resolve", '\0', true, NotImported},
    {"connect-to", '\0', true, NotImported},
    {"key-type", '\0', true, NotImported},
    {"capath", '\0', true, NotImported},
    {"interface", '\0', true, NotImported},
    {"limit-rate", '\0', true, NotImported},
    {"range", 'r', true, NotImported},
    {"cookie-jar", 'c', true, NotImported},
    {"config", 'K', true, NotImported},
    {"proxy-user", 'U', true, NotImported},
    {"unix-socket", '\0', true, NotImported},
    {"abstract-unix-socket", '\0', true, NotImported},
    {"time-cond", 'z', true, NotImported},
    {"speed-limit", 'Y', true, NotImported},
    {"speed-time", 'y', true, NotImported},
    {"aws-sigv4", '\0', true, NotImported},
    {"netrc", 'n', false, NotImported},
    {"netrc-file", '\0', true, NotImported},
    {"digest", '\0', false, NotImported},
    {"ntlm", '\0', false, NotImported},
    {"negotiate", '\0', false, NotImported},
    {"anyauth", '\0', false, NotImported},
    {"location-trusted", '\0', false, NotImported},
    {"max-redirs", '\0', true, NotImported},
    {"proto", '\0', true, NotImported},
    {"proto-redir", '\0', true, NotImported},
    {"retry", '\0', true, NotImported},
    {"retry-delay", '\0', true, NotImported},
    {"retry-max-time", '\0', true, NotImported},
    {"path-as-is", '\0', false, NotImported},
    {"ipv4", '4', false, NotImported},
    {"ipv6", '6', false, NotImported},
    {"tlsv1.2", '\0', false, NotImported},
    {"tlsv1.3", '\0', false, NotImported},
});

}  // namespace

// Compares the whole name, case included, and expects the leading "--" to be gone. Prefixes and
// joined values do not match: "compress" and "url=x" both find nothing.
std::optional<OptionSpec> long_option(std::string_view name) {
    const auto found = std::ranges::find(option_table, name, &OptionSpec::long_name);
    // The copied row holds a view of a string literal, so its long_name stays valid for as long as
    // the program runs.
    return found == option_table.end() ? std::nullopt : std::optional(*found);
}

std::optional<OptionSpec> short_option(char name) {
    // '\0' marks rows without a letter. Without this check, asking for '\0' would return the "url"
    // row, the first one that has no letter.
    if (name == '\0') {
        return std::nullopt;
    }
    // Letters are case-sensitive: 'x' finds the proxy row and 'X' the request method.
    const auto found = std::ranges::find(option_table, name, &OptionSpec::short_name);
    return found == option_table.end() ? std::nullopt : std::optional(*found);
}

}  // namespace quorvel

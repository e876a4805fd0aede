#pragma once

// The curl options the importer knows, by long name and short letter.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel {

// What an option does to the imported request.
enum class OptionEffect : std::uint8_t {
    Method,
    Url,
    Header,
    UserAgent,
    Referer,
    Data,  // with the DataKind of its row
    UrlQuery,
    User,
    Bearer,
    Cookie,
    Get,
    Head,
    // What the program does anyway (follows redirects, asks for gzip) or output-only options
    // that change nothing in the request: taken without comment.
    Ignored,
    // Request settings the program does not take (yet): listed as not imported. Multipart
    // forms, TLS, timeouts, proxies and HTTP versions are here until tabs hold them; moving a
    // row to a new effect is all that importing one takes.
    NotImported,
};

struct OptionSpec {
    std::string_view long_name;  // without the leading "--"
    char short_name;             // '\0' when it has none
    bool takes_argument;
    OptionEffect effect;
    std::uint8_t data_kind = 0;  // a DataKind, for Data rows
};

// The row for "--name", or nothing.
[[nodiscard]] std::optional<OptionSpec> long_option(std::string_view name);

// The row for "-c", or nothing.
[[nodiscard]] std::optional<OptionSpec> short_option(char name);

}  // namespace quorvel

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
    Setting,  // with the SettingOption of its row
    Form,     // -F; --form-string with data_kind 1 (its value taken as written)
    UploadFile,
    // What the program does anyway (asks for gzip) or output-only options
    // that change nothing in the request: taken without comment.
    Ignored,
    // Options the program has no setting for: listed as not imported.
    NotImported,
};

struct OptionSpec {
    std::string_view long_name;  // without the leading "--"
    char short_name;             // '\0' when it has none
    bool takes_argument;
    OptionEffect effect;
    std::uint8_t data_kind = 0;  // a DataKind for Data rows, a SettingOption for Setting rows
};

// The row for "--name", or nothing.
[[nodiscard]] std::optional<OptionSpec> long_option(std::string_view name);

// The row for "-c", or nothing.
[[nodiscard]] std::optional<OptionSpec> short_option(char name);

}  // namespace quorvel

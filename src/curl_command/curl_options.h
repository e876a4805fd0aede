#pragma once

// The options of one curl command line, read into what they ask for: the curl options the
// program understands, those it leaves out on purpose (output-only) and those it cannot take.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "curl_command/shell_words.h"

namespace quorvel {

// How a data option's argument becomes part of the body.
enum class DataKind : std::uint8_t {
    Ascii,      // -d, --data, --data-ascii: "@file" reads the file without its line breaks
    Raw,        // --data-raw: the text as it is
    Binary,     // --data-binary: "@file" reads the file as it is
    UrlEncode,  // --data-urlencode: "content", "=content", "name=content", "@file", "name@file"
    Json,       // --json: as --data-binary, and JSON content and accept types
};

// An option that sets how the request is sent (curl_settings_import.h reads them).
enum class SettingOption : std::uint8_t {
    Insecure,    // -k
    MaxTime,     // -m, --max-time
    Proxy,       // -x
    NoProxy,     // --noproxy
    Http11,      // --http1.1
    Http2,       // --http2, --http2-prior-knowledge
    CaCert,      // --cacert
    Cert,        // -E, --cert "file[:passphrase]"
    CertType,    // --cert-type
    Key,         // --key
    Pass,        // --pass
    Location,    // -L
    NoLocation,  // --no-location
};

// One setting option with its argument (empty for a flag) and the option as written.
struct SettingText {
    SettingOption setting = SettingOption::Insecure;
    std::string value;
    std::string option;
};

// One -F or --form-string argument; `literal` for --form-string, whose value is never a file.
struct FormText {
    std::string text;
    std::string option;
    bool literal = false;
};

struct DataPart {
    DataKind kind = DataKind::Raw;
    std::string text;
};

// One header from -H, -A or -e, or one -b argument, in command order; `option` is the word
// it came with ("-H", "--cookie").
struct OptionText {
    std::string text;  // -H "Name: value" or "Name;"; -A, -e as a "User-Agent: ", "Referer: " line
    std::string option;
};

// What one curl command asks for, options in the order they came.
struct CurlOptions {
    std::optional<std::string> method;  // -X, --request
    std::vector<std::string> urls;      // --url and the words that are not options
    std::vector<OptionText> headers;    // -H; -A and -e as "User-Agent: ", "Referer: " lines
    std::vector<DataPart> data;
    std::vector<std::string> url_queries;    // --url-query
    std::optional<std::string> user;         // -u, --user
    std::optional<std::string> bearer;       // --oauth2-bearer
    std::vector<OptionText> cookies;         // -b, --cookie
    bool get = false;                        // -G, --get
    bool head = false;                       // -I, --head
    std::vector<SettingText> settings;       // in command order
    std::vector<FormText> forms;             // -F, --form-string
    std::optional<std::string> upload_file;  // -T, --upload-file
    // Options understood but not taken, each as written with its argument ("--resolve x").
    std::vector<std::string> not_imported;
};

// Reads the words after "curl" (or "curl.exe"). Short options may be run together ("-sSL",
// "-XPOST", "-HAccept: x"); an option missing its argument at the end is listed as not
// imported. Cannot fail.
[[nodiscard]] CurlOptions read_curl_options(const ShellCommand& command);

// True when the command's first word is curl: "curl", a path ending in "/curl", or
// "curl.exe" in any letter case.
[[nodiscard]] bool is_curl_command(const ShellCommand& command);

}  // namespace quorvel

/*
 * Writes request settings and streamed bodies as curl option lines ready for the shell.
 * setting_option_lines compares the settings with their defaults and leaves certificate and proxy
 * options to helpers that append to the same list. streamed_body_lines turns form parts or a file
 * into options and can fail, since some bodies have no curl form. Text may pass through two
 * layers: first curl's own escaping, for certificate paths and form values, then shell quoting in
 * option(), which has to come last.
 */
#include "curl_command/curl_settings_export.h"

#include "curl_command/shell_quoting.h"
#include "request/transfer_settings.h"

namespace quorvel {
namespace {

// The name goes out unquoted, so it must be free of characters the shell treats specially; the
// value may hold anything quote_shell_word can quote.
std::string option(std::string_view name, std::string_view value) {
    return std::string(name) + " " + quote_shell_word(value);
}

// curl reads a ":" in --cert as the start of a passphrase; "\:" and "\\" stand for themselves.
std::string escaped_certificate(std::string_view path) {
    std::string escaped;
    // For example, C:\a.pem becomes C\:\\a.pem, which read_certificate in the importer turns back
    // into the same path.
    for (const char c : path) {
        if (c == ':' || c == '\\') {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

void add_certificate(const RequestSettings& settings, SecretsInCommand secrets,
                     std::vector<std::string>& lines) {
    // Key and passphrase are written together with a certificate; without one they are left out
    // even when set.
    if (settings.client_cert.empty()) {
        return;
    }
    lines.push_back(option("--cert", escaped_certificate(settings.client_cert)));
    if (is_pkcs12_file(settings.client_cert)) {
        lines.emplace_back("--cert-type P12");
    }
    if (!settings.client_key.empty()) {
        lines.push_back(option("--key", settings.client_key));
    }
    if (settings.passphrase.empty()) {
        return;
    }
    // With any mode but Written, the line refers to passphrase_variable and the passphrase itself
    // stays out of the command.
    lines.push_back(secrets == SecretsInCommand::Written
                        ? option("--pass", settings.passphrase)
                        : "--pass " +
                              quote_shell_pieces({{std::string(passphrase_variable), true}}));
}

void add_proxy(const RequestSettings& settings, std::vector<std::string>& lines) {
    switch (settings.proxy) {
        case ProxyMode::Environment:
            // curl reads the proxy environment variables by itself, so this mode needs no option.
            return;
        case ProxyMode::None:
            // The quotes keep the shell from expanding * to file names.
            lines.emplace_back("--noproxy '*'");
            return;
        case ProxyMode::Explicit:
            lines.push_back(option("-x", settings.proxy_url));
            if (!settings.proxy_bypass.empty()) {
                lines.push_back(option("--noproxy", settings.proxy_bypass));
            }
            return;
    }
}

// A -F word in double quotes, as curl reads them: "\"" and "\\" inside.
std::string form_quoted(std::string_view text) {
    std::string quoted = "\"";
    // Escapes for curl's form parser alone: say "hi" becomes "say \"hi\"". The result still needs
    // shell quoting, which part_line adds through option().
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    return quoted + "\"";
}

std::string type_parameter(std::string_view type) {
    if (type.empty()) {
        return {};
    }
    // curl keeps the quotes of a quoted type; a header parameter it reads unquoted.
    const bool plain = type.find_first_of(";,\" \t\\") == std::string_view::npos;
    // image/png gives ;type=image/png, while text/plain; charset=utf-8 has a semicolon and a space
    // and gives ;headers="Content-Type: text/plain; charset=utf-8".
    return plain ? ";type=" + std::string(type)
                 : ";headers=" + form_quoted("Content-Type: " + std::string(type));
}

std::string part_line(const OutgoingPart& part) {
    if (part.file.empty() && part.content_type.empty()) {
        // --form-string takes the value literally, so a leading @ or < or a ";type=" inside it
        // stays text. It has no place for a type, so typed text goes through -F below.
        return option("--form-string", part.name + "=" + part.value);
    }
    if (part.file.empty()) {
        return option(
            "-F", part.name + "=" + form_quoted(part.value) + type_parameter(part.content_type));
    }
    const std::string_view type =
        part.content_type.empty() ? content_type_for_file(part.file) : part.content_type;
    return option("-F", part.name + "=@" + form_quoted(part.file) + type_parameter(type));
}

}  // namespace

std::vector<std::string> setting_option_lines(const RequestSettings& settings, std::string_view url,
                                              SecretsInCommand secrets) {
    std::vector<std::string> lines;
    if (!settings.verify_tls) {
        lines.emplace_back("-k");
    }
    if (settings.timeout_seconds != default_timeout_seconds) {
        lines.push_back("--max-time " + std::to_string(settings.timeout_seconds));
    }
    if (!settings.ca_file.empty()) {
        lines.push_back(option("--cacert", settings.ca_file));
    }
    add_certificate(settings, secrets, lines);
    add_proxy(settings, lines);
    if (settings.http_version == HttpVersion::Http11) {
        lines.emplace_back("--http1.1");
    } else if (settings.http_version == HttpVersion::Http2) {
        // Over plain http, --http2 would start with HTTP/1.1 and ask for an upgrade; prior
        // knowledge speaks HTTP/2 from the first byte. The comparison is case-sensitive and
        // expects a lower-case scheme.
        lines.emplace_back(url.starts_with("https:") ? "--http2" : "--http2-prior-knowledge");
    }
    // Written in both cases, because curl does not follow redirects by default while the importer
    // follows them when neither option is present.
    lines.emplace_back(settings.follow_redirects ? "-L" : "--no-location");
    return lines;
}

Result<std::vector<std::string>> streamed_body_lines(const StreamedBody& body) {
    std::vector<std::string> lines;
    switch (body.kind) {
        case StreamedBody::Kind::None:
            break;
        case StreamedBody::Kind::Multipart:
            for (const OutgoingPart& part : body.parts) {
                // curl splits the argument at its first "=": name a=b with value c would arrive as
                // name a with value b=c. One such part fails the whole body, and lines built so
                // far are discarded.
                if (part.name.find('=') != std::string::npos) {
                    return std::unexpected(make_error(
                        "A form part whose name holds = cannot be written as a curl command."));
                }
                lines.push_back(part_line(part));
            }
            break;
        case StreamedBody::Kind::File:
            if (body.file.empty()) {
                return std::unexpected(
                    make_error("A File body without a file cannot be written as a curl command."));
            }
            lines.push_back(option("--data-binary", "@" + body.file));
            break;
    }
    return lines;
}

}  // namespace quorvel

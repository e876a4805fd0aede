/*
 * Writes a history request as a curl command line. Secrets are first swapped for markers, the
 * request is then assembled into its final URL, headers and body, and the markers become shell
 * variables only when each word is quoted. Each check that can refuse the request runs before the
 * first line of the command is written. The lines gather in a writer, which joins them with
 * backslash continuations.
 */
#include "curl_command/curl_export.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/unicode_text.h"
#include "curl_command/curl_command_limits.h"
#include "curl_command/curl_settings_export.h"
#include "curl_command/shell_quoting.h"
#include "request/base64.h"
#include "request/method_check.h"
#include "request/request_assembly.h"
#include "request/request_url.h"
#include "request/streamed_assembly.h"

namespace quorvel {
namespace {

// A secret's stand-in while the request is assembled: a text no part of the request holds,
// of characters that percent-encoding keeps, replaced by its variable when written.
struct Marker {
    std::string text;
    // The view owns nothing, so the variable's text must outlive the marker.
    std::string_view variable;
};

bool request_holds(const HistoryEntry& request, std::string_view text) {
    const auto in = [text](std::string_view field) {
        return field.find(text) != std::string_view::npos;
    };
    const auto in_rows = [&](const std::vector<KeyValue>& rows) {
        return std::ranges::any_of(
            rows, [&](const KeyValue& row) { return in(row.key) || in(row.value); });
    };
    // The fields of authorization kinds that are not active are searched too; a match there only
    // costs one more try for a marker.
    const Auth& auth = request.auth;
    return in(request.url) || in(request.body) || in_rows(request.params) ||
           in_rows(request.headers) || in_rows(request.cookies) || in(auth.username) ||
           in(auth.password) || in(auth.token) || in(auth.key) || in(auth.value);
}

// Works on its own copy of the request, so the caller's entry keeps its secrets. When hide is not
// called, the copy stays as it was and the marker list is empty, which the later steps take as
// nothing to replace.
class SecretHider {
  public:
    explicit SecretHider(const HistoryEntry& request) : request_(request) {}

    // Puts a marker in place of the secret the active kind sends, when it sends one.
    void hide() {
        Auth& auth = request_.auth;
        switch (auth.kind) {
            case AuthKind::Basic:
                if (!auth.password.empty()) {
                    auth.password = add(password_variable);
                }
                return;
            case AuthKind::Bearer:
                // A token of only white space gets no marker, which would make the assembly see
                // text where there was none.
                if (!trim_white_space(auth.token).empty()) {
                    auth.token = add(token_variable);
                }
                return;
            case AuthKind::ApiKey:
                if (!auth.value.empty()) {
                    auth.value = add(api_key_variable);
                }
                return;
            case AuthKind::None:
                return;
        }
    }

    const HistoryEntry& request() const { return request_; }
    const std::vector<Marker>& markers() const { return markers_; }

  private:
    std::string add(std::string_view variable) {
        std::string text;
        // The empty text forces a first pass, and the number then rises until the request does not
        // hold the result. Without this, a piece of the user's own text equal to the marker would
        // be written as a variable. The search runs while the real secret is still in place, so
        // the secret cannot contain the marker either.
        for (int nonce = 0; text.empty() || request_holds(request_, text); ++nonce) {
            text = "QuorvelSecret" + std::to_string(nonce) + std::string(variable);
        }
        markers_.push_back({text, variable});
        return text;
    }

    HistoryEntry request_;
    std::vector<Marker> markers_;
};

// The text split at each marker, the markers as variables.
std::vector<WordPiece> pieces_of(std::string_view text, const std::vector<Marker>& markers) {
    std::vector<WordPiece> pieces;
    while (!text.empty()) {
        std::size_t first = std::string_view::npos;
        const Marker* found = nullptr;
        for (const Marker& marker : markers) {
            // A marker that is absent gives npos, the largest value, and so never passes the
            // comparison; the earliest marker in the text wins.
            if (const auto at = text.find(marker.text); at < first) {
                first = at;
                found = &marker;
            }
        }
        if (found == nullptr) {
            pieces.push_back({std::string(text), false});
            break;
        }
        // "ab", a marker and "c" give the literal "ab", the variable and the literal "c". Text
        // that starts with a marker gives an empty literal first, and empty text gives no pieces
        // at all.
        pieces.push_back({std::string(text.substr(0, first)), false});
        pieces.push_back({std::string(found->variable), true});
        text.remove_prefix(first + found->text.size());
    }
    return pieces;
}

bool has_header(const std::vector<NameValue>& headers, std::string_view name) {
    return std::ranges::any_of(headers, [name](const NameValue& header) {
        return equals_ignoring_ascii_case(header.name, name);
    });
}

// The send leaves framing to the client; so does the command.
bool is_framing_header(std::string_view name) {
    return equals_ignoring_ascii_case(name, "content-length") ||
           equals_ignoring_ascii_case(name, "transfer-encoding");
}

std::size_t body_type_position(std::string_view name) {
    const auto found = std::ranges::find(body_type_names, name);
    // An unknown name falls back to position 0, the first body type, instead of failing.
    return found == body_type_names.end()
               ? 0
               : static_cast<std::size_t>(found - body_type_names.begin());
}

// The method option curl needs to send `method`: none when it is curl's own choice.
std::optional<std::string> method_option(const std::string& method, bool has_body) {
    // GET with a body and POST without one differ from curl's own choice, so both are spelled out
    // with -X.
    if (method == (has_body ? "POST" : "GET")) {
        return std::nullopt;
    }
    // With -X HEAD curl would still wait for the body that the response's headers announce; -I
    // tells it that none follows.
    if (method == "HEAD" && !has_body) {
        return "-I";
    }
    return "-X " + quote_shell_word(method);
}

// A command-line argument ends at its first NUL, so such a value could not reach curl whole.
bool holds_nul(const OutgoingRequest& request, std::string_view url) {
    const auto nul = [](std::string_view text) {
        return text.find('\0') != std::string_view::npos;
    };
    return nul(url) || (request.body && nul(*request.body)) ||
           std::ranges::any_of(request.headers, [&](const NameValue& header) {
               return nul(header.name) || nul(header.value);
           });
}

// Keeps a reference to the markers, so their owner must outlive it. Text given to line must
// already be fit for the shell; option quotes its value itself and turns markers into variables.
class CommandWriter {
  public:
    explicit CommandWriter(const std::vector<Marker>& markers) : markers_(markers) {}

    void line(std::string text) { lines_.push_back(std::move(text)); }
    void option(std::string_view name, std::string_view value) {
        line(std::string(name) + " " + quote_shell_pieces(pieces_of(value, markers_)));
    }
    std::string text() const {
        std::string command;
        for (const std::string& text : lines_) {
            command += command.empty() ? text : " \\\n  " + text;
        }
        return command;
    }

  private:
    const std::vector<Marker>& markers_;
    std::vector<std::string> lines_;
};

}  // namespace

Result<std::string> write_curl_command(const HistoryEntry& original, SecretsInCommand secrets) {
    auto method = validate_method(original.method);
    if (!method) {
        return std::unexpected(method.error());
    }
    SecretHider hider(original);
    if (secrets == SecretsInCommand::AsShellVariables) {
        hider.hide();
    }
    // Everything below reads the hider's copy; a value taken from the original would carry a real
    // secret into a command that should hold variables.
    const HistoryEntry& request = hider.request();
    const int position = static_cast<int>(body_type_position(request.body_type));
    OutgoingRequest out =
        prepare_outgoing_request(*method, request.url, request.params, request.headers,
                                 request.cookies, request.auth, position, request.body);
    attach_streamed_body(out, position, request.parts, request.body_file);
    // Built this early because it can fail; the lines are written only after the headers.
    auto body_lines = streamed_body_lines(out.streamed);
    if (!body_lines) {
        return std::unexpected(body_lines.error());
    }
    // A body that is present but empty still counts, since it is written as a data option and curl
    // then chooses POST.
    const bool has_body = out.body.has_value() || !out.streamed.empty();
    auto url = build_request_url(out.url, out.params);
    if (!url) {
        return std::unexpected(url.error());
    }
    if (holds_nul(out, *url)) {
        return std::unexpected(
            make_error("A request that holds a NUL byte cannot be written as a curl command."));
    }
    // curl reads "-H @name" as a file of headers.
    if (std::ranges::any_of(out.headers,
                            [](const NameValue& header) { return header.name.starts_with('@'); })) {
        return std::unexpected(
            make_error("A header whose name begins with @ cannot be written as a curl command."));
    }
    // A Basic password kept out of the command leaves curl to build the header from -u.
    std::optional<std::string> user;
    if (request.auth.kind == AuthKind::Basic && !hider.markers().empty()) {
        // Once "user:marker" is in Base64 the marker can no longer be found in the header, so the
        // header is rebuilt here and removed by its exact text. For the user "ann", -u then gets
        // "ann:" followed by the variable. If no equal header is found, nothing is removed and no
        // -u is written.
        const NameValue sent{"Authorization", "Basic " + encode_base64(request.auth.username + ":" +
                                                                       request.auth.password)};
        if (std::erase(out.headers, sent) > 0) {
            user = request.auth.username + ":" + request.auth.password;
        }
    }
    CommandWriter command(hider.markers());
    // A URL that begins with "-" would read as an option.
    const std::string url_word = quote_shell_pieces(pieces_of(*url, hider.markers()));
    command.line(url->starts_with('-') ? "curl --url " + url_word : "curl " + url_word);
    // curl expands brackets and braces in a URL as ranges and lists unless -g turns that off.
    if (url->find_first_of("[]{}") != std::string::npos) {
        command.line("-g");
    }
    if (auto option = method_option(*method, has_body)) {
        command.line(std::move(*option));
    }
    for (const NameValue& header : out.headers) {
        if (!is_framing_header(header.name)) {
            // As the send writes it: libcurl sends a "Name;" line as an empty header.
            const bool blank = header.value.find_first_not_of(" \t") == std::string::npos;
            // A blank value turns "X-A" into "X-A;", because curl would send no header at all for
            // "X-A:".
            command.option("-H", blank ? header.name + ";" : header.name + ": " + header.value);
        }
    }
    if (out.body && !has_header(out.headers, "content-type")) {
        // --data-raw makes curl add a form content type of its own; a name with nothing after the
        // colon takes it out again.
        command.line("-H 'Content-Type:'");
    }
    // A streamed body's size is known only when curl reads it.
    if (((out.body && out.body->size() > curl_expect_threshold) || !out.streamed.empty()) &&
        !has_header(out.headers, "expect")) {
        // Reached from 1,048,577 buffered bytes on, or with any streamed body; an Expect header
        // that the request already has is left alone.
        command.line("-H 'Expect:'");
    }
    if (user) {
        command.option("-u", *user);
    }
    if (out.body) {
        // Unlike --data, --data-raw takes a leading "@" as plain text and not as a file name.
        command.option("--data-raw", *out.body);
    }
    for (std::string& line : *body_lines) {
        command.line(std::move(line));
    }
    for (std::string& line : setting_option_lines(request.settings, *url, secrets)) {
        command.line(std::move(line));
    }
    return command.text();
}

Result<std::string> copy_as_curl_command(const HistoryEntry& request,
                                         const RequestResolver& resolve, SecretsInCommand secrets) {
    // Resolving comes first, so the markers replace the resolved secrets and are checked against
    // the resolved text.
    auto resolved = resolve(request);
    if (!resolved) {
        return std::unexpected(resolved.error());
    }
    return write_curl_command(*resolved, secrets);
}

}  // namespace quorvel

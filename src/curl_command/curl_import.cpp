/*
 * Turns pasted text into requests: the text is split into shell commands, the ones that are not
 * curl are skipped, and a RequestBuilder per remaining command fills one ImportedRequest from the
 * parsed options. The builder's steps share result_ and two flags, and later steps read what
 * earlier ones left there, so their order matters. What a step cannot take goes to not_imported
 * instead of failing the import. A missing URL, text that does not split, or no curl command at
 * all does fail it.
 */
#include "curl_command/curl_import.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <optional>

#include "common/unicode_text.h"
#include "curl_command/basic_credentials.h"
#include "curl_command/curl_command_limits.h"
#include "curl_command/curl_data.h"
#include "curl_command/curl_form_import.h"
#include "curl_command/curl_options.h"
#include "curl_command/curl_settings_import.h"

namespace quorvel {
namespace {

// Content types by body type position, as the send adds them.
constexpr std::array<std::string_view, 5> body_content_types = {
    "", "application/json", "text/plain", "application/xml", "application/x-www-form-urlencoded"};
// Positions in body_type_names. The form position also indexes body_content_types, so the two
// lists must stay aligned up to there; multipart and file lie past its end and must not index it.
constexpr std::size_t form_position = 4;
constexpr std::size_t multipart_position = 5;
constexpr std::size_t file_position = 6;

// Changes A to Z only, whatever the locale, so the bytes of UTF-8 characters pass through
// untouched.
std::string lower_ascii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// The npos check is needed because substr throws on a start past the end. Trailing blanks stay.
std::string_view trim_spaces_start(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// "Name: value" (value from its first visible character), "Name;" (an empty value), or
// nothing for a line curl would use to remove a header ("Name:") or could not send.
std::optional<KeyValue> header_row(std::string_view text) {
    // "@file" is a file of headers to curl; a name written so could not be copied back.
    if (trim_white_space(text).starts_with('@')) {
        return std::nullopt;
    }
    // A colon decides before a trailing ";" does: "X-A: b;" is the value "b;", while "X-A;" is an
    // empty value.
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        const std::string_view name = trim_white_space(text.substr(0, colon));
        const std::string_view value = trim_spaces_start(text.substr(colon + 1));
        if (name.empty() || is_blank(value)) {
            return std::nullopt;
        }
        return KeyValue{std::string(name), std::string(value)};
    }
    if (text.ends_with(';')) {
        const std::string_view name = trim_white_space(text.substr(0, text.size() - 1));
        if (!name.empty()) {
            return KeyValue{std::string(name), {}};
        }
    }
    return std::nullopt;
}

// "Expect:", curl's way of leaving out its "Expect: 100-continue".
bool is_expect_removal(std::string_view text) {
    const auto colon = text.find(':');
    return colon != std::string_view::npos &&
           equals_ignoring_ascii_case(trim_white_space(text.substr(0, colon)), "expect") &&
           is_blank(text.substr(colon + 1));
}

// Appends to what is already in the list, duplicates included. "a=1; b; ;c=x=y" adds a with "1", b
// with an empty value and c with "x=y": empty pieces are skipped, and only the first "=" of a
// piece separates.
void add_cookie_pairs(std::string_view line, std::vector<KeyValue>& cookies) {
    while (!line.empty()) {
        const auto end = line.find(';');
        const std::string_view piece = trim_white_space(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
        if (piece.empty()) {
            continue;
        }
        const auto equals = piece.find('=');
        if (equals == std::string_view::npos) {
            cookies.push_back({std::string(piece), {}});
        } else {
            cookies.push_back({std::string(trim_white_space(piece.substr(0, equals))),
                               std::string(piece.substr(equals + 1))});
        }
    }
}

// An Authorization value as authentication settings: "Bearer token", or "Basic" with
// credentials that decode; nothing for any other value.
std::optional<Auth> auth_of_header(std::string_view value) {
    // Without a space there is a scheme but no credentials, so the header is left for the caller
    // to keep as typed.
    const auto space = value.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string scheme = lower_ascii(value.substr(0, space));
    const std::string_view rest = trim_white_space(value.substr(space + 1));
    Auth auth;
    if (scheme == "bearer" && !rest.empty()) {
        auth.kind = AuthKind::Bearer;
        auth.token = std::string(rest);
        return auth;
    }
    // Credentials that do not decode fall through to the end, which leaves the header in the list
    // rather than losing it.
    if (scheme == "basic") {
        if (auto credentials = decode_basic_credentials(rest)) {
            auth.kind = AuthKind::Basic;
            auth.username = std::move(credentials->username);
            auth.password = std::move(credentials->password);
            return auth;
        }
    }
    return std::nullopt;
}

// Only the first colon separates, so a password may hold more of them: "ann:x:y" is the user "ann"
// with the password "x:y". Without a colon the whole text is the user name and no password is set.
Auth basic_auth(std::string_view user) {
    Auth auth;
    auth.kind = AuthKind::Basic;
    const auto colon = user.find(':');
    auth.username = std::string(user.substr(0, colon));
    if (colon != std::string_view::npos) {
        auth.password = std::string(user.substr(colon + 1));
    }
    return auth;
}

// Picks the separator from how the URL stands: "p" plus "b=2" gives "p?b=2", "p?a=1" gives
// "p?a=1&b=2", and "p?" or "p?a=1&" take it directly. An empty query adds nothing, not even a "?".
void append_query(std::string& url, std::string_view query) {
    if (query.empty()) {
        return;
    }
    if (url.find('?') == std::string::npos) {
        url.push_back('?');
    } else if (!url.ends_with('?') && !url.ends_with('&')) {
        url.push_back('&');
    }
    url += query;
}

// The body type position for a Content-Type value: JSON, text, XML or form by its media type
// (the "+json" and "+xml" families too); text for any other type.
std::size_t body_position_for(std::string_view content_type) {
    // Parameters are cut off before comparing: "application/problem+json; charset=utf-8" is
    // compared as "application/problem+json" and gives position 1.
    const std::string essence =
        lower_ascii(trim_white_space(content_type.substr(0, content_type.find(';'))));
    if (essence == "application/json" || essence.ends_with("+json")) {
        return 1;
    }
    if (essence == "application/xml" || essence == "text/xml" || essence.ends_with("+xml")) {
        return 3;
    }
    return essence == body_content_types[form_position] ? form_position : 2;
}

// Header names are compared without regard to case, as HTTP does, so "cookie" and "Cookie" are the
// same header here.
bool is_named(const KeyValue& row, std::string_view name) {
    return equals_ignoring_ascii_case(row.key, name);
}

// Builds one request from one command's options. It keeps references to the options and the
// reader, so both must outlive it, and run moves the result out, so a builder serves for a single
// run.
class RequestBuilder {
  public:
    RequestBuilder(const CurlOptions& options, const DataFileReader& read_file)
        : options_(options), read_file_(read_file) {}

    // Headers must be in the list before take_auth and add_body, which search it and may remove
    // entries. Data, form and upload follow in that order because each checks has_body_ to see
    // whether a body is already taken. The method comes after all of them, as it depends on both
    // flags. The order also fixes the order of not_imported.
    Result<ImportedRequest> run() {
        if (options_.urls.empty()) {
            return std::unexpected(make_error("The curl command has no URL."));
        }
        HistoryEntry& entry = result_.request;
        entry.url = options_.urls.front();
        for (std::size_t i = 1; i < options_.urls.size(); ++i) {
            result_.not_imported.push_back(options_.urls[i]);
        }
        add_url_queries();
        add_headers();
        add_cookie_options();
        take_auth();
        add_body();
        add_form();
        add_upload_file();
        entry.method = method();
        ImportMessages messages;
        read_setting_options(options_.settings, entry.settings, messages);
        std::ranges::move(messages.notes, std::back_inserter(result_.notes));
        std::ranges::move(messages.not_imported, std::back_inserter(result_.not_imported));
        // options_ is const, so this copies the strings although it is spelled as a move; the two
        // lines above really move theirs.
        std::ranges::move(options_.not_imported, std::back_inserter(result_.not_imported));
        return std::move(result_);
    }

  private:
    // A leading "+" marks a query that is already encoded: it is added without the "+" and
    // otherwise unchanged. Anything else is encoded by the same code as a --data-urlencode part,
    // which may read a file and so may leave notes. These queries come before any that -G adds in
    // add_body.
    void add_url_queries() {
        for (const std::string& query : options_.url_queries) {
            if (query.starts_with('+')) {
                append_query(result_.request.url, std::string_view(query).substr(1));
                continue;
            }
            DataBody part = join_data_parts({{DataKind::UrlEncode, query}}, read_file_);
            take_messages(part);
            append_query(result_.request.url, part.text);
        }
    }

    void add_headers() {
        for (const OptionText& line : options_.headers) {
            std::optional<KeyValue> row = header_row(line.text);
            // header_row has already refused a header with nothing after the colon; of those only
            // "Expect:" is dropped silently, and the rest, such as "Accept:", are reported.
            if (!row && is_expect_removal(line.text)) {
                continue;  // Send never asks for 100-continue either
            }
            if (!row) {
                result_.not_imported.push_back(line.option + " " + line.text);
            } else if (is_named(*row, "cookie")) {
                // A Cookie header is split into the cookie list, ahead of the cookies from
                // add_cookie_options, and does not stay among the headers.
                add_cookie_pairs(row->value, result_.request.cookies);
            } else {
                result_.request.headers.push_back(std::move(*row));
            }
        }
    }

    void add_cookie_options() {
        for (const OptionText& cookie : options_.cookies) {
            if (cookie.text.find('=') == std::string::npos) {
                // A cookie file to read: the program keeps no cookie files.
                result_.not_imported.push_back(cookie.option + " " + cookie.text);
            } else {
                add_cookie_pairs(cookie.text, result_.request.cookies);
            }
        }
    }

    // -u, then --oauth2-bearer, then the first Authorization header that reads as Bearer or
    // Basic, which then leaves the header list.
    void take_auth() {
        // The early returns leave a typed Authorization header in the list when -u or
        // --oauth2-bearer is given.
        Auth& auth = result_.request.auth;
        if (options_.user) {
            auth = basic_auth(*options_.user);
            return;
        }
        if (options_.bearer) {
            auth.kind = AuthKind::Bearer;
            auth.token = *options_.bearer;
            return;
        }
        std::vector<KeyValue>& headers = result_.request.headers;
        // Only the first Authorization header is looked at. If it uses another scheme, such as
        // Digest, it stays a plain header and no authentication is set.
        const auto typed = std::ranges::find_if(
            headers, [](const KeyValue& row) { return is_named(row, "authorization"); });
        if (typed == headers.end()) {
            return;
        }
        if (std::optional<Auth> read = auth_of_header(typed->value)) {
            auth = std::move(*read);
            headers.erase(typed);
        }
    }

    void add_body() {
        HistoryEntry& entry = result_.request;
        // Set before the early returns, so a request without data, or with -G, still has a valid
        // body type; add_form and add_upload_file may replace it.
        entry.body_type = body_type_names[0];
        if (options_.data.empty()) {
            return;
        }
        DataBody body = join_data_parts(options_.data, read_file_);
        take_messages(body);
        // With -G the data becomes part of the query and has_body_ stays false, so the method is
        // GET unless something else decides it.
        if (options_.get) {
            append_query(entry.url, body.text);
            return;
        }
        // A typed Content-Type or Accept wins over these defaults. Without one, the Content-Type
        // added here is what content_type_position finds: it selects the JSON body type and takes
        // the header out again, while Accept stays in the list.
        if (body.json) {
            add_header_unless_named("Content-Type", "application/json");
            add_header_unless_named("Accept", "application/json");
        }
        entry.body = std::move(body.text);
        // Set even when the text is empty: -d '' still makes the request a POST.
        has_body_ = true;
        entry.body_type = body_type_names[content_type_position()];
    }

    // The -F parts as a multipart form; curl refuses them with data, and so does the import.
    void add_form() {
        HistoryEntry& entry = result_.request;
        for (const FormText& form : options_.forms) {
            // has_body_ is not changed inside the loop; setting it at the first part would refuse
            // every part after it.
            std::optional<FormPart> part = has_body_ ? std::nullopt : form_part_of(form);
            if (part) {
                entry.parts.push_back(std::move(*part));
            } else {
                result_.not_imported.push_back(form.option + " " + form.text);
            }
        }
        if (!entry.parts.empty()) {
            entry.body_type = body_type_names[multipart_position];
            has_body_ = true;
        }
    }

    // -T sends the file as it is, with PUT unless a method is given.
    void add_upload_file() {
        if (!options_.upload_file) {
            return;
        }
        const std::string& path = *options_.upload_file;
        // "-" and "." make curl read standard input, which an imported request has no use for. A
        // refused upload leaves uploads_ false, so it does not turn the method into PUT.
        if (has_body_ || path.empty() || path == "-" || path == ".") {
            result_.not_imported.push_back("-T " + path);
            return;
        }
        HistoryEntry& entry = result_.request;
        entry.body_type = body_type_names[file_position];
        entry.body_file = path;
        has_body_ = true;
        uploads_ = true;
    }

    void add_header_unless_named(std::string_view name, std::string_view value) {
        std::vector<KeyValue>& headers = result_.request.headers;
        if (std::ranges::none_of(headers,
                                 [name](const KeyValue& row) { return is_named(row, name); })) {
            headers.push_back({std::string(name), std::string(value)});
        }
    }

    // The body type the typed Content-Type stands for (the form type without one, as curl
    // sends); the header itself leaves the list when the body type adds exactly that value.
    std::size_t content_type_position() {
        // Searches from the end, so the last of several Content-Type headers chooses the body
        // type.
        std::vector<KeyValue>& headers = result_.request.headers;
        const auto typed =
            std::ranges::find_if(headers.rbegin(), headers.rend(),
                                 [](const KeyValue& row) { return is_named(row, "content-type"); });
        if (typed == headers.rend()) {
            return form_position;
        }
        const std::size_t position = body_position_for(typed->value);
        const auto same = [&](const KeyValue& row) {
            return is_named(row, "content-type") &&
                   equals_ignoring_ascii_case(row.value, body_content_types[position]);
        };
        // The header goes only when it is the sole Content-Type and its whole value matches.
        // "application/json" is removed, but "application/json; charset=utf-8" selects the same
        // JSON position and stays, since removing it would lose the charset.
        if (std::ranges::count_if(
                headers, [](const KeyValue& row) { return is_named(row, "content-type"); }) == 1 &&
            same(*typed)) {
            std::erase_if(headers, same);
        }
        return position;
    }

    // First match wins: a method given in the command, then HEAD, then PUT for an accepted upload,
    // then POST or GET by has_body_. The flags are final only after add_upload_file has run.
    std::string method() const {
        if (options_.method) {
            return *options_.method;
        }
        if (options_.head) {
            return "HEAD";
        }
        if (uploads_) {
            return "PUT";
        }
        return has_body_ ? "POST" : "GET";
    }

    // Takes only the two message lists out of the body; its text and json members are still there
    // for the caller to use afterwards.
    void take_messages(DataBody& body) {
        std::ranges::move(body.notes, std::back_inserter(result_.notes));
        std::ranges::move(body.not_imported, std::back_inserter(result_.not_imported));
    }

    const CurlOptions& options_;
    const DataFileReader& read_file_;
    ImportedRequest result_;
    // True once data outside -G, at least one form part or an upload file has been taken. It keeps
    // a second kind of body out.
    bool has_body_ = false;
    bool uploads_ = false;
};

}  // namespace

Result<std::string> read_data_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::unexpected(os_error(errno));
    }
    std::string bytes;
    char buffer[65536];
    // The last read usually comes up short and reports failure, yet gcount still tells how many
    // bytes arrived. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop;
    // testing read alone would lose the tail.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
        // Checked after each block, so a huge file is given up at most one buffer past the limit.
        // A file of exactly the limit passes.
        if (bytes.size() > data_file_limit) {
            return std::unexpected(make_error("the file is larger than " +
                                              std::to_string(data_file_limit) + " bytes"));
        }
    }
    // The loop ends the same way at the end of the file and on a read error; only bad() tells them
    // apart, so a partly read file is not returned as complete.
    if (file.bad()) {
        return std::unexpected(os_error(errno));
    }
    return bytes;
}

// All or nothing: when one command fails, the requests already built from earlier commands are
// dropped and only the error is returned.
Result<std::vector<ImportedRequest>> import_curl_commands(std::string_view text,
                                                          const DataFileReader& read_file) {
    auto commands = split_shell_commands(text);
    if (!commands) {
        return std::unexpected(commands.error());
    }
    std::vector<ImportedRequest> requests;
    for (const ShellCommand& command : *commands) {
        if (!is_curl_command(command)) {
            continue;
        }
        // Builder and options are used within this one expression because the builder only refers
        // to the options; keeping it for later would leave it with a dangling reference.
        auto request = RequestBuilder(read_curl_options(command), read_file).run();
        if (!request) {
            return std::unexpected(request.error());
        }
        requests.push_back(std::move(*request));
    }
    if (requests.empty()) {
        return std::unexpected(make_error("No curl command found."));
    }
    return requests;
}

// A cheap test of the first word only. True does not promise that import_curl_commands will
// succeed: "curl" alone passes here but has no URL.
bool looks_like_curl_command(std::string_view text) {
    const std::string_view start = trim_white_space(text);
    // The word ends at white space, or at the "^" of a Windows continuation.
    const auto is_word = [start](std::string_view word, bool any_case) {
        if (start.size() < word.size()) {
            return false;
        }
        const std::string_view head = start.substr(0, word.size());
        const bool same = any_case ? equals_ignoring_ascii_case(head, word) : head == word;
        // The length test must come first, since start[word.size()] does not exist when the text
        // is just the word. The character test refuses "curling", and "curl.exe" as the word
        // "curl".
        return same &&
               (start.size() == word.size() ||
                std::string_view(" \t\r\n^").find(start[word.size()]) != std::string_view::npos);
    };
    // "curl" must be in lower case, while "CURL.EXE" counts too, as Windows ignores case in file
    // names.
    return is_word("curl", false) || is_word("curl.exe", true);
}

// The note "Body read from a.json." with "-T -" and "-b jar" not imported gives "Body read from
// a.json. Not imported: -T -, -b jar". Without notes the line starts at "Not imported: ", with no
// space before it.
std::string import_note_line(const ImportedRequest& imported) {
    std::string line;
    for (const std::string& note : imported.notes) {
        line += (line.empty() ? "" : " ") + note;
    }
    if (!imported.not_imported.empty()) {
        line += line.empty() ? "Not imported: " : " Not imported: ";
        for (std::size_t i = 0; i < imported.not_imported.size(); ++i) {
            line += (i == 0 ? "" : ", ") + imported.not_imported[i];
        }
    }
    return line;
}

}  // namespace quorvel

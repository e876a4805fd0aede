#include "collections/request_file.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "json/json_cursor.h"
#include "json/json_output.h"
#include "json/named_members.h"
#include "records/record_json.h"

namespace quorvel {

namespace {

void write_secret(JsonOutput& out, const Auth& auth, SecretField field) {
    out.name(secret_field_name(field));
    const std::string& secret = secret_text(auth, field);
    if (!must_seal(secret)) {
        out.string(secret);
        return;
    }
    out.begin_object();
    out.name("secret");
    out.boolean(true);
    out.end_object();
}

void write_auth(JsonOutput& out, const Auth& auth) {
    out.begin_object();
    out.name("kind");
    out.string(auth_kind_name(auth.kind));
    out.name("username");
    out.string(auth.username);
    write_secret(out, auth, SecretField::Password);
    write_secret(out, auth, SecretField::Token);
    out.name("key");
    out.string(auth.key);
    write_secret(out, auth, SecretField::ApiKeyValue);
    out.name("in_query");
    out.boolean(auth.in_query);
    out.end_object();
}

void write_body(JsonOutput& out, std::string_view body) {
    if (body.find('\n') == std::string_view::npos) {
        out.string(body);
        return;
    }
    out.begin_array();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = body.find('\n', start);
        out.string(body.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    out.end_array();
}

enum RequestMember : int {
    kName,
    kMethod,
    kUrl,
    kParams,
    kHeaders,
    kCookies,
    kAuth,
    kBodyType,
    kBody,
    kParts,
    kMemberCount
};
constexpr std::array<std::string_view, kMemberCount> request_members = {
    "name", "method", "url", "params", "headers", "cookies", "auth", "body_type", "body", "parts"};
constexpr std::array<std::string_view, 7> auth_members = {"kind", "username", "password", "token",
                                                          "key",  "value",    "in_query"};
constexpr std::array<std::string_view, 3> row_members = {"key", "value", "enabled"};
constexpr std::array<std::string_view, 6> part_members = {"name",      "value",        "file",
                                                          "file_size", "content_type", "enabled"};

// Reads straight from the text into the request: no intermediate tree, so a folder of
// thousands of files reads fast.
class RequestFileReader {
  public:
    explicit RequestFileReader(JsonCursor& cursor) : c_(cursor) {}

    bool file(ParsedRequestFile& out);

  private:
    bool text(std::string& out) {
        if (c_.peek() != '"') {
            return c_.fail_type("a string");
        }
        return c_.read_string(out);
    }
    bool member(int index, ParsedRequestFile& out);
    bool rows(std::vector<KeyValue>& out);
    bool row(KeyValue& out);
    bool auth(Auth& out, ExpectedSecrets& expected);
    bool secret(std::string& out, SecretField field, ExpectedSecrets& expected);
    bool kind(AuthKind& out);
    bool body(std::string& out);
    bool parts(std::vector<FormPart>& out);
    bool part(FormPart& out);
    bool part_member(int index, FormPart& out);
    bool flag(bool& out) {
        return c_.peek() == 't' || c_.peek() == 'f' ? c_.read_bool(out) : c_.fail_type("a boolean");
    }
    bool size(std::optional<std::uint64_t>& out);

    JsonCursor& c_;
    std::string line_;
};

bool RequestFileReader::file(ParsedRequestFile& out) {
    if (c_.peek() != '{') {
        return c_.fail_type("a request object");
    }
    if (!c_.begin_object()) {
        return false;
    }
    const std::size_t start = c_.token_offset();
    const auto seen =
        read_named_members(c_, request_members, [&](int index) { return member(index, out); });
    if (!seen) {
        return false;
    }
    for (const int required : {kMethod, kUrl}) {
        if ((*seen & (1u << required)) == 0) {
            return c_.fail_at(
                start, "missing field `" +
                           std::string(request_members[static_cast<std::size_t>(required)]) + "`");
        }
    }
    return c_.finish();
}

bool RequestFileReader::member(int index, ParsedRequestFile& out) {
    CollectionRequest& request = out.request;
    switch (index) {
        case kName:
            return text(out.name.emplace());
        case kMethod:
            return text(request.method);
        case kUrl:
            return text(request.url);
        case kParams:
            return rows(request.params);
        case kHeaders:
            return rows(request.headers);
        case kCookies:
            return rows(request.cookies);
        case kAuth:
            return auth(request.auth, out.expected);
        case kBodyType:
            return text(request.body_type);
        case kBody:
            return body(request.body);
        case kParts:
            return parts(request.parts);
        default:
            return c_.skip_value();
    }
}

bool RequestFileReader::rows(std::vector<KeyValue>& out) {
    if (c_.peek() != '[') {
        return c_.fail_type("an array of rows");
    }
    if (!c_.begin_array()) {
        return false;
    }
    while (c_.next_element()) {
        if (!row(out.emplace_back())) {
            return false;
        }
    }
    return c_.ok();
}

bool RequestFileReader::row(KeyValue& out) {
    if (c_.peek() != '{') {
        return c_.fail_type("a row object");
    }
    if (!c_.begin_object()) {
        return false;
    }
    const std::size_t start = c_.token_offset();
    const auto seen = read_named_members(c_, row_members, [&](int index) {
        return index == 0 ? text(out.key) : index == 1 ? text(out.value) : flag(out.enabled);
    });
    if (!seen) {
        return false;
    }
    for (const int required : {0, 1}) {
        if ((*seen & (1u << required)) == 0) {
            return c_.fail_at(
                start, "missing field `" +
                           std::string(row_members[static_cast<std::size_t>(required)]) + "`");
        }
    }
    return true;
}

bool RequestFileReader::kind(AuthKind& out) {
    std::string name;
    if (!text(name)) {
        return false;
    }
    for (std::size_t i = 0; i < auth_kind_names.size(); ++i) {
        if (auth_kind_names[i] == name) {
            out = static_cast<AuthKind>(i);
            return true;
        }
    }
    return c_.fail_at(c_.token_offset(), "unknown variant `" + name +
                                             "`, expected one of `None`, `Basic`, `Bearer`, "
                                             "`ApiKey`");
}

// A secret is a plain text (empty, or a variable reference) or the marker object
// {"secret": true} that says its value is kept in the user's sealed store.
bool RequestFileReader::secret(std::string& out, SecretField field, ExpectedSecrets& expected) {
    if (c_.peek() != '{') {
        return text(out);
    }
    if (!c_.begin_object()) {
        return false;
    }
    bool marked = false;
    std::string_view name;
    while (c_.next_member(name)) {
        if (name == "secret") {
            if (c_.peek() != 't' && c_.peek() != 'f') {
                return c_.fail_type("a boolean");
            }
            if (!c_.read_bool(marked)) {
                return false;
            }
        } else if (!c_.skip_value()) {
            return false;
        }
    }
    out.clear();
    expected.set(field, marked);
    return c_.ok();
}

bool RequestFileReader::auth(Auth& out, ExpectedSecrets& expected) {
    if (c_.peek() != '{') {
        return c_.fail_type("an auth object");
    }
    if (!c_.begin_object()) {
        return false;
    }
    return read_named_members(
               c_, auth_members,
               [&](int index) {
                   switch (index) {
                       case 0:
                           return kind(out.kind);
                       case 1:
                           return text(out.username);
                       case 2:
                           return secret(out.password, SecretField::Password, expected);
                       case 3:
                           return secret(out.token, SecretField::Token, expected);
                       case 4:
                           return text(out.key);
                       case 5:
                           return secret(out.value, SecretField::ApiKeyValue, expected);
                       default:
                           return flag(out.in_query);
                   }
               })
        .has_value();
}

// A string, or an array of its lines joined with line feeds.
bool RequestFileReader::body(std::string& out) {
    if (c_.peek() != '[') {
        return text(out);
    }
    if (!c_.begin_array()) {
        return false;
    }
    out.clear();
    bool first = true;
    while (c_.next_element()) {
        if (!text(line_)) {
            return false;
        }
        if (!first) {
            out += '\n';
        }
        out += line_;
        first = false;
    }
    return c_.ok();
}

bool RequestFileReader::parts(std::vector<FormPart>& out) {
    if (c_.peek() != '[') {
        return c_.fail_type("an array of parts");
    }
    if (!c_.begin_array()) {
        return false;
    }
    while (c_.next_element()) {
        if (!part(out.emplace_back())) {
            return false;
        }
    }
    return c_.ok();
}

// Every member may be left out: a part is whatever its members say.
bool RequestFileReader::part(FormPart& out) {
    if (c_.peek() != '{') {
        return c_.fail_type("a part object");
    }
    if (!c_.begin_object()) {
        return false;
    }
    return read_named_members(c_, part_members, [&](int index) { return part_member(index, out); })
        .has_value();
}

bool RequestFileReader::part_member(int index, FormPart& out) {
    switch (index) {
        case 0:
            return text(out.name);
        case 1:
            return text(out.value);
        case 2:
            return text(out.file);
        case 3:
            return size(out.file_size);
        case 4:
            return text(out.content_type);
        default:
            return flag(out.enabled);
    }
}

bool RequestFileReader::size(std::optional<std::uint64_t>& out) {
    const char first = c_.peek();
    if (first < '0' || first > '9') {
        return c_.fail_type("a file size");
    }
    JsonNumber number;
    if (!c_.read_number(number)) {
        return false;
    }
    if (number.kind == JsonNumber::Kind::UInt) {
        out = number.u;
    } else if (number.kind == JsonNumber::Kind::Int) {
        out = static_cast<std::uint64_t>(number.i);
    } else {
        return c_.fail_at(c_.token_offset(), "invalid type: floating point `" +
                                                 std::string(number.text) +
                                                 "`, expected a file size");
    }
    return true;
}

std::size_t number_before(std::string_view text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') {
        --start;
    }
    std::size_t value = 0;
    std::from_chars(text.data() + start, text.data() + end, value);
    return value;
}

}  // namespace

std::string write_request_file(const CollectionRequest& request,
                               std::optional<std::string_view> name) {
    std::string text;
    text.reserve(256 + request.body.size() + request.url.size());
    JsonOutput out(text, JsonLayout::Indented);
    out.begin_object();
    if (name) {
        out.name("name");
        out.string(*name);
    }
    out.name("method");
    out.string(request.method);
    out.name("url");
    out.string(request.url);
    out.name("params");
    write_key_value_rows(out, request.params);
    out.name("headers");
    write_key_value_rows(out, request.headers);
    out.name("cookies");
    write_key_value_rows(out, request.cookies);
    if (!request.auth.is_default()) {
        out.name("auth");
        write_auth(out, request.auth);
    }
    out.name("body_type");
    out.string(request.body_type);
    out.name("body");
    write_body(out, request.body);
    if (!request.parts.empty()) {
        out.name("parts");
        write_form_parts(out, request.parts);
    }
    out.end_object();
    text += '\n';
    return text;
}

Result<ParsedRequestFile> read_request_file(std::string_view text) {
    JsonCursor cursor(text);
    ParsedRequestFile parsed;
    if (!RequestFileReader(cursor).file(parsed)) {
        return std::unexpected(cursor.error());
    }
    return parsed;
}

TextPosition position_in_message(std::string_view message) {
    const std::size_t column_at = message.rfind(" column ");
    const std::size_t line_at = message.rfind(" at line ");
    if (column_at == std::string_view::npos || line_at == std::string_view::npos ||
        line_at > column_at) {
        return {};
    }
    return {number_before(message, column_at), number_before(message, message.size())};
}

}  // namespace quorvel

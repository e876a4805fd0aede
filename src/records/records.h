#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/request_settings.h"
#include "records/send_timing.h"

namespace quorvel {

// One row of the parameter, header or cookie editor. The key is trimmed, the value as typed.
struct KeyValue {
    std::string key;
    std::string value;
    bool enabled = true;

    bool operator==(const KeyValue&) const = default;
};

// Positions are the indexes of the authentication type selector.
enum class AuthKind : std::uint8_t { None = 0, Basic = 1, Bearer = 2, ApiKey = 3 };

inline constexpr std::array<std::string_view, 4> auth_kind_names = {"None", "Basic", "Bearer",
                                                                    "ApiKey"};

[[nodiscard]] constexpr std::string_view auth_kind_name(AuthKind kind) {
    return auth_kind_names[static_cast<std::size_t>(kind)];
}

// The stored texts of secrets that could not be opened when their record was read (for
// example in a session without the key). Each such secret reads as empty; writing the record
// again stores its text unchanged, so a rewrite in that session never loses the secret.
struct UnopenedSecrets {
    std::string password;
    std::string token;
    std::string value;

    [[nodiscard]] bool empty() const { return password.empty() && token.empty() && value.empty(); }
};

// Every field is kept whatever the kind: switching kinds in the editor clears nothing.
// In memory the secrets (password, token, value) are always plain text.
struct Auth {
    AuthKind kind = AuthKind::None;
    std::string username;
    std::string password;
    std::string token;
    std::string key;
    std::string value;
    bool in_query = false;
    // How some secrets are stored, not what they are: not compared. Null when every secret
    // opened, which is nearly always, so an entry pays one pointer for it rather than three
    // texts; shared, as it never changes once read.
    std::shared_ptr<const UnopenedSecrets> unopened{};

    bool operator==(const Auth& other) const {
        return kind == other.kind && username == other.username && password == other.password &&
               token == other.token && key == other.key && value == other.value &&
               in_query == other.in_query;
    }

    // Default exactly when every text is empty, the kind is None and in_query is false;
    // a default Auth is left out of the JSON form.
    [[nodiscard]] bool is_default() const { return *this == Auth{}; }
};

// The body type vocabulary; positions are the indexes of the body type selector.
inline constexpr std::array<std::string_view, 7> body_type_names = {
    "None", "JSON", "Text", "XML", "Form URL-encoded", "Multipart form", "File"};

// One part of a multipart form body: a text value, or a file read from disk when it is sent.
// Only the file's path and its size when last seen are kept, never its bytes.
struct FormPart {
    std::string name;
    std::string value;  // the text of a text part; empty for a file part
    std::string file;   // the path of a file part; empty for a text part
    std::optional<std::uint64_t> file_size;
    std::string content_type;  // empty: the default (none for text, the file's type for a file)
    bool enabled = true;

    bool operator==(const FormPart&) const = default;
};

// A request as written in a tab when Send was pressed, plus its outcome once known:
// either status and elapsed_ms together, error alone, or the error "cancelled" with the
// elapsed_ms until the send stopped (entries read from files may differ).
struct HistoryEntry {
    std::int64_t timestamp = 0;  // Unix seconds; 0 for a clock before 1970
    std::string method;
    std::string url;
    std::vector<KeyValue> params;
    std::vector<KeyValue> headers;
    std::vector<KeyValue> cookies;
    Auth auth;
    std::string body_type;
    std::string body;
    std::optional<std::uint16_t> status;
    std::optional<std::string> error;
    std::optional<std::uint64_t> elapsed_ms;
    RequestSettings settings;          // left out of the JSON form when every setting is default
    std::optional<SendTiming> timing;  // where a send's time went, once it has a response
    std::vector<FormPart> parts;       // the "Multipart form" body's rows
    // The "File" body: the path, and the file's size when last seen.
    std::string body_file;
    std::optional<std::uint64_t> body_file_size;
    // The environment active when Send was pressed; absent when none was.
    std::optional<std::string> environment;

    bool operator==(const HistoryEntry&) const = default;
};

// A request saved under a name; equal when the name and every entry field are equal.
struct Favorite {
    std::string name;
    HistoryEntry entry;

    bool operator==(const Favorite&) const = default;
};

}  // namespace quorvel

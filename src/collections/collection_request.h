#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

namespace quorvel {

// One request kept in a collection: what a tab describes, without a time or an outcome.
// Secrets are plain text in memory, as in every record.
struct CollectionRequest {
    std::string method;
    std::string url;
    std::vector<KeyValue> params;
    std::vector<KeyValue> headers;
    std::vector<KeyValue> cookies;
    Auth auth;
    std::string body_type;
    std::string body;
    std::vector<FormPart> parts;  // the "Multipart form" body's rows

    bool operator==(const CollectionRequest&) const = default;
};

// The three secrets of an Auth, in the order of its members.
enum class SecretField : std::uint8_t { Password = 0, Token = 1, ApiKeyValue = 2 };
inline constexpr std::array<SecretField, 3> secret_fields = {
    SecretField::Password, SecretField::Token, SecretField::ApiKeyValue};

// The member name of a secret in the request file and in the sealed store.
[[nodiscard]] std::string_view secret_field_name(SecretField field);

// The auth member that holds the secret.
[[nodiscard]] std::string& secret_text(Auth& auth, SecretField field);
[[nodiscard]] const std::string& secret_text(const Auth& auth, SecretField field);

// Which secrets a request file says are kept elsewhere (one flag per SecretField).
struct ExpectedSecrets {
    std::array<bool, 3> fields{};

    [[nodiscard]] bool has(SecretField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
    void set(SecretField field, bool expected) {
        fields[static_cast<std::size_t>(field)] = expected;
    }
    [[nodiscard]] bool any() const { return fields[0] || fields[1] || fields[2]; }
    bool operator==(const ExpectedSecrets&) const = default;
};

// True when a secret's text is a reference to a variable ("{{name}}", nothing around it): the
// value lives in an environment, so the text itself is no secret and is written as it is.
[[nodiscard]] bool is_variable_reference(std::string_view text);

// True when the secret must not go into the file: not empty and not a variable reference.
[[nodiscard]] bool must_seal(std::string_view secret);

// The request of a history entry or favorite (its time and outcome left behind), and back.
[[nodiscard]] CollectionRequest request_of(const HistoryEntry& entry);
[[nodiscard]] HistoryEntry history_entry_of(const CollectionRequest& request);

}  // namespace quorvel

/*
 * Holds the rules shared by code that keeps requests in collections: how a SecretField maps to its
 * name and Auth member, which secrets need sealing, and how requests convert to and from history
 * entries.
 */
#include "collections/collection_request.h"

namespace quorvel {

std::string_view secret_field_name(SecretField field) {
    switch (field) {
        case SecretField::Password:
            return "password";
        case SecretField::Token:
            return "token";
        case SecretField::ApiKeyValue:
            return "value";
    }
    return "value";
}

std::string& secret_text(Auth& auth, SecretField field) {
    switch (field) {
        case SecretField::Password:
            return auth.password;
        case SecretField::Token:
            return auth.token;
        case SecretField::ApiKeyValue:
            return auth.value;
    }
    return auth.value;
}

const std::string& secret_text(const Auth& auth, SecretField field) {
    switch (field) {
        case SecretField::Password:
            return auth.password;
        case SecretField::Token:
            return auth.token;
        case SecretField::ApiKeyValue:
            return auth.value;
    }
    return auth.value;
}

bool is_variable_reference(std::string_view text) {
    // Five characters are the least that fit, "{{", one character and "}}"; "{{}}" is refused.
    if (text.size() < 5 || !text.starts_with("{{") || !text.ends_with("}}")) {
        return false;
    }
    const std::string_view name = text.substr(2, text.size() - 4);
    // Braces inside mean more than one reference: "{{a}}-{{b}}" has the right ends, but its
    // middle, "a}}-{{b", fails here.
    return name.find_first_of("{}") == std::string_view::npos;
}

bool must_seal(std::string_view secret) {
    return !secret.empty() && !is_variable_reference(secret);
}

CollectionRequest request_of(const HistoryEntry& entry) {
    // Filled by position, so the order must follow the members of CollectionRequest.
    return {entry.method, entry.url,       entry.params, entry.headers, entry.cookies,
            entry.auth,   entry.body_type, entry.body,   entry.parts};
}

// Members not set here, such as the time and outcome, keep their defaults. A member added to
// CollectionRequest has to be copied here and in request_of.
HistoryEntry history_entry_of(const CollectionRequest& request) {
    HistoryEntry entry;
    entry.method = request.method;
    entry.url = request.url;
    entry.params = request.params;
    entry.headers = request.headers;
    entry.cookies = request.cookies;
    entry.auth = request.auth;
    entry.body_type = request.body_type;
    entry.body = request.body;
    entry.parts = request.parts;
    return entry;
}

}  // namespace quorvel

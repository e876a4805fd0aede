/*
 * Builds the request from a tab's rows, authentication and body text. Rows are filtered first,
 * then cookies are merged, authentication is applied, and the body and its content type come last.
 * Each step edits the header list the previous one left, so the order decides which field wins:
 * authentication replaces typed headers, while a Content-Type already present is kept over the
 * default. Settings keep their defaults, and the streamed body and cookie jar are left empty.
 */
#include "request/request_assembly.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/secret_wipe.h"
#include "common/unicode_text.h"
#include "request/base64.h"
#include "request/streamed_assembly.h"

namespace quorvel {
namespace {

// Content types by body type position; position 0 ("None") never sends a body.
constexpr std::array<std::string_view, 5> content_types = {
    "", "application/json", "text/plain", "application/xml", "application/x-www-form-urlencoded"};

// Row order and repeated keys are preserved, and an enabled row with a key but an empty value is
// still sent.
std::vector<NameValue> sent_pairs(std::span<const KeyValue> rows) {
    std::vector<NameValue> pairs;
    for (const KeyValue& row : rows) {
        if (row.enabled && !row.key.empty()) {
            pairs.push_back({row.key, row.value});
        }
    }
    return pairs;
}

bool has_header(const std::vector<NameValue>& headers, std::string_view name) {
    return std::ranges::any_of(headers, [name](const NameValue& header) {
        return equals_ignoring_ascii_case(header.name, name);
    });
}

// Erases every match, so a header typed twice in different letter case cannot remain beside the
// one that replaces it.
void remove_headers(std::vector<NameValue>& headers, std::string_view name) {
    std::erase_if(headers, [name](const NameValue& header) {
        return equals_ignoring_ascii_case(header.name, name);
    });
}

// Names and values are joined as typed, without encoding: a=1 and b=2 give "a=1; b=2".
std::string cookie_line(const std::vector<NameValue>& cookies) {
    std::string line;
    for (const NameValue& cookie : cookies) {
        if (!line.empty()) {
            line += "; ";
        }
        line += cookie.name + "=" + cookie.value;
    }
    return line;
}

void merge_cookies(std::vector<NameValue>& headers, const std::vector<NameValue>& cookies) {
    if (cookies.empty()) {
        return;
    }
    const std::string line = cookie_line(cookies);
    const auto typed = std::ranges::find_if(headers, [](const NameValue& header) {
        return equals_ignoring_ascii_case(header.name, "cookie");
    });
    if (typed == headers.end()) {
        headers.push_back({"Cookie", line});
        return;
    }
    // Joining onto a blank value would start the line with a stray "; ", so the value is replaced
    // instead.
    if (is_blank(typed->value)) {
        typed->value = line;
        return;
    }
    // Trailing semicolons are cut so that a typed "a=1;" joined with b=2 gives "a=1; b=2" and not
    // "a=1;; b=2". The view points into typed->value, which stays valid because the new string is
    // built in full before it is assigned.
    std::string_view kept = trim_white_space_end(typed->value);
    while (kept.ends_with(';')) {
        kept.remove_suffix(1);
    }
    typed->value = std::string(kept) + "; " + line;
}

// "{prefix}{secret}" built in one allocation, so no shorter copy of the secret is left behind.
std::string prefixed(std::string_view prefix, std::string_view secret) {
    std::string text;
    text.reserve(prefix.size() + secret.size());
    text.append(prefix).append(secret);
    return text;
}

// Each kind tests that it has something to send before it removes a typed field, so unfilled
// authentication leaves the typed headers and parameters alone. At most one of api_key_header and
// api_key_param is set, and the one not used keeps the value it came in with.
void apply_auth(const Auth& auth, std::vector<NameValue>& headers, std::vector<NameValue>& params,
                std::string& api_key_header, std::string& api_key_param) {
    switch (auth.kind) {
        case AuthKind::None:
            return;
        case AuthKind::Basic: {
            // Either part alone is enough: the username "user" without a password is encoded as
            // "user:".
            if (auth.username.empty() && auth.password.empty()) {
                return;
            }
            remove_headers(headers, "authorization");
            std::string credentials = auth.username + ":" + auth.password;
            std::string encoded = encode_base64(credentials);
            headers.push_back({"Authorization", prefixed("Basic ", encoded)});
            // The header now holds its own copy, so the working copies are wiped; this must follow
            // push_back, which still reads encoded.
            wipe(encoded);
            wipe(credentials);
            return;
        }
        case AuthKind::Bearer: {
            const std::string_view token = trim_white_space(auth.token);
            if (token.empty()) {
                return;
            }
            remove_headers(headers, "authorization");
            headers.push_back({"Authorization", prefixed("Bearer ", token)});
            return;
        }
        case AuthKind::ApiKey: {
            const std::string name(trim_white_space(auth.key));
            if (name.empty()) {
                return;
            }
            if (auth.in_query) {
                // Query parameter names are compared exactly, unlike header names.
                std::erase_if(params, [&name](const NameValue& p) { return p.name == name; });
                params.push_back({name, auth.value});
                api_key_param = name;
            } else {
                remove_headers(headers, name);
                headers.push_back({name, auth.value});
                // The trimmed name is recorded because redirected_request uses it to drop this
                // header when a hop leaves the origin.
                api_key_header = name;
            }
            return;
        }
    }
}

}  // namespace

OutgoingRequest prepare_outgoing_request(std::string_view method, std::string_view url,
                                         std::span<const KeyValue> params,
                                         std::span<const KeyValue> headers,
                                         std::span<const KeyValue> cookies, const Auth& auth,
                                         int body_type_position, std::string_view body) {
    OutgoingRequest request{.method = std::string(method),
                            .url = std::string(url),
                            .params = sent_pairs(params),
                            .headers = sent_pairs(headers),
                            .body = std::nullopt,
                            .api_key_header = {},
                            .api_key_param = {},
                            .settings = {},
                            .streamed = {},
                            .cookie_jar = nullptr};
    merge_cookies(request.headers, sent_pairs(cookies));
    apply_auth(auth, request.headers, request.params, request.api_key_header,
               request.api_key_param);
    // The multipart and file bodies are streamed (attach_streamed_body), never this text.
    const bool text_body = body_type_position >= 1 &&
                           body_type_position != multipart_body_position &&
                           body_type_position != file_body_position;
    // Empty text counts as no body, so no default Content-Type is added for it either.
    if (text_body && !body.empty()) {
        request.body = std::string(body);
        // The cast is sound because text_body has already ruled out positions below 1, which could
        // wrap to huge values.
        const auto position = static_cast<std::size_t>(body_type_position);
        // A position past the end of the table still sends its text, just without a default
        // Content-Type.
        if (position < content_types.size() && !has_header(request.headers, "content-type")) {
            request.headers.push_back({"Content-Type", std::string(content_types[position])});
        }
    }
    return request;
}

}  // namespace quorvel

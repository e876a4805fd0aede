#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/request_settings.h"
#include "request/streamed_body.h"

namespace quorvel {

// One (name, value) text pair: a query parameter, a request header or a response header.
struct NameValue {
    std::string name;
    std::string value;

    bool operator==(const NameValue&) const = default;
};

// What the UI thread hands to the send worker: checked method, the URL as typed, and the
// parameters, headers and body in the order they are sent.
class CookieJar;

struct OutgoingRequest {
    std::string method;               // trimmed token, letter case as typed
    std::string url;                  // as typed; completed by build_request_url when sending
    std::vector<NameValue> params;    // before percent-encoding
    std::vector<NameValue> headers;   // in sending order; a repeated name is sent repeatedly
    std::optional<std::string> body;  // absent: no body at all
    // The header that API-key authentication added, or empty: a credential like Authorization,
    // so it does not follow a redirect to another origin.
    std::string api_key_header;
    // The query parameter API-key authentication added, or empty: a credential too.
    std::string api_key_param;
    RequestSettings settings;  // how to send it: timeout, redirects, TLS, proxy, HTTP version
    // A multipart form or a file read while sending; body is then absent.
    StreamedBody streamed;
    // The cookies kept between sends, given to and taken back from every hop; null when the
    // program keeps none.
    std::shared_ptr<CookieJar> cookie_jar;

    bool operator==(const OutgoingRequest&) const = default;
};

}  // namespace quorvel

#pragma once

// What Send puts on the wire for a request, in a form tests compare.

#include <string>

#include "records/records.h"
#include "request/outgoing_request.h"
#include "request/request_assembly.h"
#include "request/request_url.h"
#include "request/streamed_assembly.h"

namespace quorvel {

// The request as Send assembles it (its streamed body and settings too), with the parameters
// merged into the final URL.
inline OutgoingRequest sent_form(const HistoryEntry& entry) {
    int position = 0;
    for (std::size_t i = 0; i < body_type_names.size(); ++i) {
        if (body_type_names[i] == entry.body_type) {
            position = static_cast<int>(i);
        }
    }
    OutgoingRequest out =
        prepare_outgoing_request(entry.method, entry.url, entry.params, entry.headers,
                                 entry.cookies, entry.auth, position, entry.body);
    attach_streamed_body(out, position, entry.parts, entry.body_file);
    out.settings = entry.settings;
    out.url = build_request_url(out.url, out.params).value_or("(no URL)");
    out.params.clear();
    // Which header or parameter an API key went into matters only on a redirect and for the
    // warnings, and the wire does not show it.
    out.api_key_header.clear();
    out.api_key_param.clear();
    return out;
}

inline void PrintTo(const OutgoingRequest& request, std::ostream* out) {
    *out << request.method << " " << request.url << "\n";
    for (const NameValue& header : request.headers) {
        *out << "  " << header.name << ": " << header.value << "\n";
    }
    *out << "  body: " << (request.body ? "\"" + *request.body + "\"" : "none") << "\n";
}

}  // namespace quorvel

/*
 * Holds the list of known header names and declares the lookup that offers some of them for a
 * partly typed key. The order of the list matters: prefix matches and later matches each come out
 * in list order, so a name's place decides whether it is cut off at the limit. The results are
 * views of the string literals in the list, not of the typed text, and stay valid after that text
 * is gone. Names are lower-cased only for comparing and are returned as spelled here. Adding a
 * name also means raising the array size, or it does not compile.
 */
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quorvel {

// The header names offered while a header key is typed; their order is the suggestions' order.
inline constexpr std::array<std::string_view, 45> header_names = {"Accept",
                                                                  "Authorization",
                                                                  "Content-Type",
                                                                  "User-Agent",
                                                                  "Cache-Control",
                                                                  "Accept-Encoding",
                                                                  "Accept-Language",
                                                                  "Cookie",
                                                                  "Origin",
                                                                  "Referer",
                                                                  "Host",
                                                                  "Connection",
                                                                  "Content-Length",
                                                                  "If-None-Match",
                                                                  "If-Modified-Since",
                                                                  "X-Requested-With",
                                                                  "X-API-Key",
                                                                  "X-Request-ID",
                                                                  "X-Correlation-ID",
                                                                  "X-CSRF-Token",
                                                                  "X-Forwarded-For",
                                                                  "X-Forwarded-Host",
                                                                  "X-Forwarded-Proto",
                                                                  "Idempotency-Key",
                                                                  "Accept-Charset",
                                                                  "Content-Encoding",
                                                                  "Content-Language",
                                                                  "Content-Disposition",
                                                                  "Content-MD5",
                                                                  "Pragma",
                                                                  "Range",
                                                                  "If-Match",
                                                                  "If-Range",
                                                                  "If-Unmodified-Since",
                                                                  "Expect",
                                                                  "Forwarded",
                                                                  "From",
                                                                  "Prefer",
                                                                  "Proxy-Authorization",
                                                                  "DNT",
                                                                  "TE",
                                                                  "Upgrade",
                                                                  "Via",
                                                                  "Access-Control-Request-Method",
                                                                  "Access-Control-Request-Headers"};

// Shared by prefix matches and inner matches, which come second and so are the first to be cut.
// For "co" eight names start with it, from Content-Type to Content-MD5; Cache-Control,
// Accept-Encoding, X-Correlation-ID and Access-Control-Request-Method contain it and bring the
// count to 12, so Access-Control-Request-Headers, the last name in the list, is left out. For
// "accept" the name Accept is equal and skipped, leaving Accept-Encoding, Accept-Language and
// Accept-Charset, well under the limit.
inline constexpr std::size_t header_suggestion_limit = 12;

// At most 12 names for the typed text (trimmed, compared in ASCII lower case): first those that
// start with it, then those that contain it elsewhere, never one equal to it; empty for blank
// text.
[[nodiscard]] std::vector<std::string_view> suggest_header_names(std::string_view text);

}  // namespace quorvel

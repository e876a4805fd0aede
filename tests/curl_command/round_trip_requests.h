/*
 * Holds two tables of requests as parameters for GoogleTest suites, one for the echo server and
 * one whose rows are only read back. Each row comes from make(), which fills in a plain entry and
 * hands it to the row's own callback, where small helpers supply authentication, form parts and
 * files. Both tables are built on first use and then shared by reference. Building requests() also
 * writes the fixture files, so that step comes before a test opens them.
 */
#pragma once

// Requests of every body type and authentication kind with awkward bytes, for the tests that
// copy a request as a curl command and read it back or run it. "{server}" stands for the
// server's address ("http://127.0.0.1:port").

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "records/records.h"

namespace quorvel::round_trip {

struct NamedRequest {
    // Becomes the suffix of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    // In requests() the URL must begin with "{server}": the real curl test replaces the first
    // eight characters without looking at them.
    HistoryEntry request;
    // Reading the command back gives this very tab (not only the same bytes on the wire).
    bool same_tab = false;
};

// Without this overload GoogleTest would print the row as raw bytes.
inline void PrintTo(const NamedRequest& row, std::ostream* out) {
    *out << row.name;
}

inline HistoryEntry make(std::string method, std::string path, auto change) {
    HistoryEntry e;
    e.method = std::move(method);
    e.url = "{server}" + std::move(path);
    // Body types are matched by their exact text; sent_form() falls back to position 0 for a name
    // it does not find.
    e.body_type = "None";
    // Runs last, so a row can override anything set above, even the whole URL.
    change(e);
    return e;
}

inline Auth basic(std::string user, std::string password) {
    Auth auth;
    auth.kind = AuthKind::Basic;
    auth.username = std::move(user);
    auth.password = std::move(password);
    return auth;
}

inline Auth bearer(std::string token) {
    Auth auth;
    auth.kind = AuthKind::Bearer;
    auth.token = std::move(token);
    return auth;
}

// With in_query true the key goes into the URL's query, otherwise into a header named by key.
inline Auth api_key(std::string key, std::string value, bool in_query) {
    Auth auth;
    auth.kind = AuthKind::ApiKey;
    auth.key = std::move(key);
    auth.value = std::move(value);
    auth.in_query = in_query;
    return auth;
}

// A file with awkward bytes and an awkward name for the streamed bodies. Every test process
// writes it (the suites run side by side), each to a file of its own put in place at once, so
// a reader never sees it half written and one copy is left behind.
inline std::string fixture_file(const std::string& name) {
    // The spaces and both kinds of quotes make the path itself a test of the command's quoting.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quorvel curl 'round' \"trip\" " + name);
    std::filesystem::path own = path;
    // The process id keeps test processes from writing into each other's file; being in the same
    // directory, the file can be renamed over the shared one.
    own += "." + std::to_string(::getpid());
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after four bytes. The unnamed stream closes at the end of this statement, so the bytes are
    // written out before the rename.
    std::ofstream(own, std::ios::binary) << std::string("a\r\nb\0c'$`\"\\ \xC3\xA9\n", 15);
    std::error_code ignored;
    // The error_code overload does not throw; the shared path is returned whatever the result.
    std::filesystem::rename(own, path, ignored);
    return path.string();
}

// A text part sets value and a file part sets file, with {} for the other; an empty type means
// none was typed.
inline FormPart part(std::string name, std::string value, std::string file = {},
                     std::string type = {}) {
    FormPart part;
    part.name = std::move(name);
    part.value = std::move(value);
    part.file = std::move(file);
    part.content_type = std::move(type);
    return part;
}

// Settings that change how a request goes but nothing the echo server sees.
inline HistoryEntry quiet_settings(HistoryEntry e) {
    e.settings.timeout_seconds = 7;
    e.settings.follow_redirects = false;
    e.settings.verify_tls = false;
    e.settings.proxy = ProxyMode::None;
    e.settings.http_version = HttpVersion::Http11;
    return e;
}

// Requests whose settings need more than the echo server (a proxy, certificates, HTTP/2): read
// back only.
inline const std::vector<NamedRequest>& setting_requests() {
    static const std::vector<NamedRequest> table = {
        {"pem_certificate_key_passphrase_ca_proxy",
         make("GET", "/x",
              [](HistoryEntry& e) {
                  RequestSettings& s = e.settings;
                  s.ca_file = "/etc/my ca's.pem";
                  // curl's --cert splits the certificate from its password at a colon and treats a
                  // backslash as an escape, so both characters in this path have to survive that
                  // syntax.
                  s.client_cert = "C:\\me:1.pem";
                  s.client_key = "me.key";
                  // The test without secrets searches the command for this very text, so change
                  // both together.
                  s.passphrase = "s3cr'et";
                  s.proxy = ProxyMode::Explicit;
                  s.proxy_url = "socks5h://u:p@proxy:1080";
                  s.proxy_bypass = "localhost,.internal";
                  s.http_version = HttpVersion::Http2;
                  // Zero here and longest_timeout_seconds in the next row must both come back
                  // unchanged, as both rows ask for the same tab.
                  s.timeout_seconds = 0;
              }),
         true},
        {"pkcs12_https_http2_longest_timeout",
         make("GET", "/x",
              [](HistoryEntry& e) {
                  // With no "{server}" at the start, on_test_server() leaves this URL alone and
                  // the request stays https.
                  e.url = "https://h.test/x";
                  RequestSettings& s = e.settings;
                  s.client_cert = "id.pfx";
                  s.passphrase = "p w";
                  s.http_version = HttpVersion::Http2;
                  s.timeout_seconds = longest_timeout_seconds;
                  s.verify_tls = false;
              }),
         true},
    };
    return table;
}

inline const std::vector<NamedRequest>& requests() {
    static const std::vector<NamedRequest> table = {
        {"plain_get", make("GET", "/echo", [](HistoryEntry&) {}), true},
        {"params_encoded", make("GET", "/echo",
                                [](HistoryEntry& e) {
                                    // Left raw, the & and = would split the first value into
                                    // another parameter, and the # would start a fragment.
                                    e.params = {{"q", "a b&c=d"}, {"é", "ü/?#"}, {"empty", ""}};
                                })},
        {"query_typed_and_params", make("GET", "/echo?x=1&y=%20",
                                        [](HistoryEntry& e) {
                                            // The typed %20 is already encoded; encoding it again
                                            // would send %2520.
                                            e.params = {{"z", "3"}};
                                        })},
        {"disabled_rows_left_out", make("GET", "/echo",
                                        [](HistoryEntry& e) {
                                            e.params = {{"on", "1"}, {"off", "2", false}};
                                            e.headers = {{"X-On", "1"}, {"X-Off", "2", false}};
                                        })},
        {"repeated_headers_in_order",
         make("GET", "/echo",
              [](HistoryEntry& e) {
                  // X-Dup and x-dup are one header name in HTTP, yet same_tab asks for the typed
                  // spelling back as well as the order.
                  e.headers = {{"X-Dup", "1"}, {"Accept", "text/plain"}, {"x-dup", "2"}};
              }),
         true},
        {"header_quotes_dollars_backticks",
         make("GET", "/echo",
              [](HistoryEntry& e) {
                  // A raw string, so \n is a backslash and an n. The shell would expand $HOME, the
                  // backticks and $(id) if the quoting let them through.
                  e.headers = {{"X-Odd", R"(it's "$HOME" `id` $(id) \n \ ! ~ * ? [a] {b})"}};
              }),
         true},
        {"header_empty_value",
         make("GET", "/echo",
              [](HistoryEntry& e) {
                  // curl takes "X-Empty:" as an order to drop the header; sending it empty needs
                  // "X-Empty;".
                  e.headers = {{"X-Empty", ""}};
              }),
         true},
        {"header_non_ascii",
         make("GET", "/echo",
              [](HistoryEntry& e) {
                  e.headers = {{"X-Name", "Zoë 東京 😀"}};
              }),
         true},
        {"typed_user_agent",
         make("GET", "/echo",
              [](HistoryEntry& e) {
                  // without_client_lines() drops only the clients' own User-Agent values, so this
                  // one stays in the comparison.
                  e.headers = {{"User-Agent", "mine/1"}};
              }),
         true},
        {"cookies",
         make("GET", "/echo",
              [](HistoryEntry& e) {
                  e.cookies = {{"a", "1"}, {"b", "x y"}, {"c", ""}};
              }),
         true},
        {"cookie_header_merged", make("GET", "/echo",
                                      [](HistoryEntry& e) {
                                          // The trailing separator and spaces try the joining with
                                          // the cookie row below.
                                          e.headers = {{"cookie", "s=9;  "}};
                                          e.cookies = {{"a", "1"}};
                                      })},
        {"json_body",
         make("POST", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "JSON";
                  e.body = "{\n  \"name\": \"O'Brien\",\n  \"cost\": \"$5 `x`\"\n}";
              }),
         true},
        {"text_body_crlf_and_tabs",
         make("POST", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "Text";
                  e.body = "line one\r\n\tline two\r\n'\\'";
              }),
         true},
        {"xml_body",
         make("PUT", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "XML";
                  e.body = "<a x='1'>&amp; \"é\"</a>";
              }),
         true},
        {"form_body",
         make("POST", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "Form URL-encoded";
                  // Already encoded by hand: a second encoding would turn %26 into %2526.
                  e.body = "a=1&b=x%20y&c=%26";
              }),
         true},
        {"body_starting_with_at",
         make("POST", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "Text";
                  // curl's -d and --data-binary read a leading @ as a file name; here the twelve
                  // characters themselves are the body.
                  e.body = "@/etc/passwd";
              }),
         true},
        {"typed_content_type_wins",
         make("POST", "/echo",
              [](HistoryEntry& e) {
                  e.headers = {{"Content-Type", "application/vnd.x+json; v=2"}};
                  e.body_type = "JSON";
                  e.body = "{}";
              }),
         true},
        {"get_with_body",
         make("GET", "/echo",
              [](HistoryEntry& e) {
                  // curl switches to POST when it is given data, so the command has to state GET.
                  e.body_type = "JSON";
                  e.body = "[1]";
              }),
         true},
        {"delete_with_body",
         make("DELETE", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "Text";
                  e.body = "bye";
              }),
         true},
        {"body_type_none_sends_nothing", make("POST", "/echo",
                                              [](HistoryEntry& e) {
                                                  e.body_type = "None";
                                                  // Text kept in the tab under type None has no place
                                                  // in the command, hence no same_tab.
                                                  e.body = "ignored";
                                              })},
        {"post_without_body", make("POST", "/echo", [](HistoryEntry&) {}), true},
        {"custom_method_lower_case", make("purge", "/echo", [](HistoryEntry&) {}), true},
        {"patch_with_body",
         make("PATCH", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "JSON";
                  e.body = "{\"op\":\"replace\"}";
              }),
         true},
        {"head", make("HEAD", "/echo", [](HistoryEntry&) {}), true},
        {"basic_auth",
         make("GET", "/echo", [](HistoryEntry& e) { e.auth = basic("alice", "s3cr'et $x"); }),
         true},
        {"basic_auth_replaces_typed", make("GET", "/echo",
                                           [](HistoryEntry& e) {
                                               e.headers = {{"Authorization", "Token old"}};
                                               // An empty password is no secret to hide: the test
                                               // without secrets expects no variable for it.
                                               e.auth = basic("bob", "");
                                           })},
        {"bearer_auth", make("POST", "/echo",
                             [](HistoryEntry& e) {
                                 // The spaces around the token are not sent. The real curl test
                                 // trims them for its variable: from index 2 to 13, the twelve
                                 // characters eyJ.ey'J.s$g.
                                 e.auth = bearer("  eyJ.ey'J.s$g  ");
                                 e.body_type = "JSON";
                                 e.body = "{}";
                             })},
        {"api_key_header", make("GET", "/echo",
                                [](HistoryEntry& e) {
                                    e.headers = {{"x-api-key", "typed"}};
                                    // Differs from the typed header's name only in letter case, so
                                    // matching the two must ignore case.
                                    e.auth = api_key("X-API-Key", "k3y'\"$", false);
                                })},
        {"api_key_query", make("GET", "/echo?x=1",
                               [](HistoryEntry& e) {
                                   e.params = {{"key", "typed"}};
                                   // The real curl test spells out this value's encoded form,
                                   // v%20a%26l, for its variable, so a change here needs one
                                   // there.
                                   e.auth = api_key("key", "v a&l", true);
                               })},
        {"brackets_need_globoff", make("GET", "/echo/[1]/{a}",
                                       [](HistoryEntry& e) {
                                           // curl expands [] and {} in a URL as ranges and lists
                                           // unless globbing is turned off.
                                           e.params = {{"a[]", "{x}"}};
                                       })},
        {"everything_at_once", make("PUT", "/echo?x=1",
                                    [](HistoryEntry& e) {
                                        e.params = {{"p", "1 2"}};
                                        // The repeated X-A with an empty X-B between them checks
                                        // order and the empty form together.
                                        e.headers = {{"X-A", "a"}, {"X-B", ""}, {"X-A", "b"}};
                                        e.cookies = {{"sid", "a,b"}};
                                        e.auth = bearer("tok");
                                        e.body_type = "Form URL-encoded";
                                        // The final newline is part of the body and must not be
                                        // trimmed.
                                        e.body = "a=1&b=%C3%A9\n";
                                    })},
        {"settings_the_server_does_not_see",
         quiet_settings(make("GET", "/echo", [](HistoryEntry&) {})), true},
        {"multipart_text_typed_and_file_parts",
         make("POST", "/echo",
              [](HistoryEntry& e) {
                  e.body_type = "Multipart form";
                  // In curl's -F a semicolon starts attributes such as type=, and a leading @ or <
                  // names a file, which the typed part's "<b>" would trigger.
                  e.parts = {part("name", "Ann 'O' \"Lee\"; $x `y` @z"),
                             part("typed", "<b>\r\n</b>", {}, "text/html; charset=utf-8"),
                             part("doc", {}, fixture_file("part.json")),
                             part("raw", {}, fixture_file("part.txt"), "application/x-odd"),
                             part("empty", "")};
              }),
         true},
        {"multipart_put_with_settings", quiet_settings(make("PUT", "/echo",
                                                            [](HistoryEntry& e) {
                                                                e.headers = {{"X-A", "1"}};
                                                                e.body_type = "Multipart form";
                                                                FormPart off = part("off", "x");
                                                                // A part that is off has nothing in the command to
                                                                // come back from, so this row compares only what is
                                                                // sent.
                                                                off.enabled = false;
                                                                e.parts = {part("é", "ü"), off};
                                                            }))},
        {"file_body", make("POST", "/echo",
                           [](HistoryEntry& e) {
                               e.body_type = "File";
                               // The fixture's zero byte and CRLF show up any reading of the file
                               // as text rather than bytes.
                               e.body_file = fixture_file("body.bin");
                           })},
        {"file_body_typed_put", make("PATCH", "/echo",
                                     [](HistoryEntry& e) {
                                         // Typed by hand, so it has to hold against whatever type
                                         // the File body would bring.
                                         e.headers = {{"Content-Type", "text/csv"}};
                                         e.body_type = "File";
                                         e.body_file = fixture_file("body.csv");
                                     })},
    };
    return table;
}

}  // namespace quorvel::round_trip

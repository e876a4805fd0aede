// The sender against real servers on 127.0.0.1: httpbin for ordinary exchanges and a small
// server of our own for what httpbin cannot do.
#include "request/http_send.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "request/base64.h"
#include "request/percent_encoding.h"
#include "request_test_support.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing_support::httpbin_server;
using testing_support::raw_server;

// The raw server's path that answers with exactly these bytes and then closes the connection.
std::string reply_path(std::string_view bytes) {
    // The bytes travel as one query value, so line breaks, blanks, "&" and "#" have to be escaped,
    // or they would end the request line or cut the value short. A "\r\n" in the reply goes out as
    // "%0D%0A".
    return "/reply?raw=" + percent_encode_component(bytes);
}

// Replaces every "{port}" in the pattern by the port.
std::string with_port(std::string pattern, int port) {
    // Each round searches from the start again. The loop ends because the digits put in can never
    // form another "{port}", and the 6 is the length of that placeholder. A pattern without one
    // comes back unchanged.
    for (auto at = pattern.find("{port}"); at != std::string::npos; at = pattern.find("{port}")) {
        pattern.replace(at, 6, std::to_string(port));
    }
    return pattern;
}

class SendTest : public testing::Test {
  protected:
    // Runs once per suite, and the parameterised fixtures below inherit it. Port 0 means that a
    // server did not start, and its error text then explains why, so a broken setup does not show
    // up only as a series of refused connections.
    static void SetUpTestSuite() {
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
    }
};

// ---- What arrives at the server -------------------------------------------------------------

struct ArrivalCase {
    const char* name;
    std::string method;
    std::string path;
    std::vector<NameValue> params;
    std::vector<NameValue> headers;
    std::optional<std::string> body;
    // The order, the letter case and the blanks of the header lines all count, since the
    // comparison is on the whole text. A header that the sender adds, drops or moves therefore
    // fails the cases it touches.
    std::string expected_request;  // the exact bytes the server reads; "{port}" for the port
};

class SendArrival : public SendTest, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(SendArrival, ServerReadsExactlyTheseBytes) {
    const ArrivalCase& c = GetParam();
    OutgoingRequest request = request_to(raw_server().url(c.path), c.method);
    request.params = c.params;
    request.headers = c.headers;
    request.body = c.body;
    const SendOutcome outcome = send_request(request);
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    // The /echo path answers with the request it read, so the response body is what went over the
    // wire. The port is filled in here because the Host line contains it and it is not known when
    // the table is written.
    EXPECT_EQ(outcome->body, with_port(c.expected_request, raw_server().port()));
}

// The "body_without_expect_or_form_type" case spells out 1500000 as its Content-Length, so a
// change of size has to be made there too. At or below the threshold that case would still pass,
// but it would no longer show that the Expect header is held back.
const std::string big_body(1'500'000, 'b');  // above libcurl's threshold for Expect

// Typed headers follow the defaults in the order given, and a default is left out when its name is
// typed in any case. The value " 2 " keeps its own blanks after the separating one, giving "x-a:
// 2 ", while " \t" counts as empty and is sent as "X-C:". The fragment of "/echo?x=1#frag" is cut
// off before the parameters are joined to "x=1" with "&". Content-Length comes last and states the
// true length, whatever was typed.
INSTANTIATE_TEST_SUITE_P(
    Requests, SendArrival,
    testing::Values(
        ArrivalCase{"defaults_added",
                    "GET",
                    "/echo",
                    {},
                    {},
                    std::nullopt,
                    "GET /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n\r\n"},
        ArrivalCase{"typed_defaults_win_in_any_case",
                    "GET",
                    "/echo",
                    {},
                    {{"user-agent", "mine"}, {"ACCEPT", "text/plain"}},
                    std::nullopt,
                    "GET /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nAccept-Encoding: gzip\r\n"
                    "user-agent: mine\r\nACCEPT: text/plain\r\n\r\n"},
        ArrivalCase{"repeated_and_blank_values",
                    "get",
                    "/echo",
                    {},
                    {{"X-A", "1"}, {"X-B", ""}, {"x-a", " 2 "}, {"X-C", " \t"}},
                    std::nullopt,
                    "get /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n"
                    "X-A: 1\r\nX-B:\r\nx-a:  2 \r\nX-C:\r\n\r\n"},
        ArrivalCase{"query_merged_and_encoded",
                    "PURGE",
                    "/echo?x=1#frag",
                    {{"a", "1 2"}, {"\xc3\xa9", "&"}},
                    {},
                    std::nullopt,
                    "PURGE /echo?x=1&a=1%202&%C3%A9=%26 HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n\r\n"},
        ArrivalCase{"body_without_expect_or_form_type",
                    "POST",
                    "/echo",
                    {},
                    {},
                    big_body,
                    "POST /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n"
                    "Content-Length: 1500000\r\n\r\n" +
                        big_body},
        ArrivalCase{"body_with_get_and_typed_type",
                    "GET",
                    "/echo",
                    {},
                    {{"Content-Type", "application/json"}},
                    "{\"a\":1}",
                    "GET /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n"
                    "Content-Type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}"},
        ArrivalCase{"typed_length_gives_way_to_the_true_one",
                    "POST",
                    "/echo",
                    {},
                    {{"Content-Length", "3"}, {"X-After", "1"}},
                    "hello",
                    "POST /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n"
                    "X-After: 1\r\nContent-Length: 5\r\n\r\nhello"},
        ArrivalCase{"typed_length_dropped_without_a_body",
                    "GET",
                    "/echo",
                    {},
                    {{"content-length", "10"}},
                    std::nullopt,
                    "GET /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n\r\n"},
        ArrivalCase{"typed_chunked_coding_gives_way_to_a_length",
                    "PUT",
                    "/echo",
                    {},
                    {{"Transfer-Encoding", "chunked"}},
                    "hello",
                    "PUT /echo HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                    "User-Agent: Quorvel/1.0.0\r\nAccept: */*\r\nAccept-Encoding: gzip\r\n"
                    "Content-Length: 5\r\n\r\nhello"}),
    [](const auto& row) { return row.param.name; });

TEST_F(SendTest, HeadDoesNotWaitForTheAnnouncedBody) {
    // The server announces 100 body bytes and holds the connection open for 5 s.
    for (const std::optional<std::string>& body : {std::optional<std::string>(), {"sent anyway"}}) {
        OutgoingRequest request = request_to(raw_server().url("/echo?hold=5"), "HEAD");
        request.body = body;
        // The 3 s limit lies below the 5 s for which the server holds the connection. A sender
        // that waited for the 100 announced bytes would run into the limit and fail the next
        // assertion, instead of merely being slow.
        const SendOutcome outcome = send_request(request, {.time = 3s});
        ASSERT_TRUE(outcome.has_value()) << outcome.error();
        EXPECT_EQ(outcome->status, 200);
        // The size counts what was received, not the 100 bytes that Content-Length promised.
        EXPECT_EQ(outcome->size, 0u);
    }
}

// ---- Ordinary exchanges with httpbin ---------------------------------------------------------

struct ExchangeCase {
    const char* name;
    OutgoingRequest request;  // url is a path on httpbin
    std::uint16_t status;
    std::string reason;
    // An empty list means that the body is not checked, which suits the error statuses and leaves
    // status and reason to carry the case.
    std::vector<std::string> body_parts;  // texts the response body must contain
};

class SendExchange : public SendTest, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(SendExchange, CapturesTheResponse) {
    const ExchangeCase& c = GetParam();
    // The parameter is const and its url only a path, so a copy is completed with the server's
    // address, whose port exists only at run time.
    OutgoingRequest request = c.request;
    request.url = httpbin_server().url(request.url);
    const SendOutcome outcome = send_request(request);
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(outcome->status, c.status);
    EXPECT_EQ(outcome->reason, c.reason);
    EXPECT_EQ(outcome->version, "HTTP/1.1");
    // Holds here because these bodies are valid UTF-8, so the text has as many bytes as arrived
    // after decoding. The capture cases further down cover bodies where the two numbers differ.
    EXPECT_EQ(outcome->size, outcome->body.size());
    for (const std::string& part : c.body_parts) {
        // Only fragments are looked for, since the rest of httpbin's JSON repeats request details
        // that the case is not about. The fragments have no blank after the colon, so they depend
        // on the server writing compact JSON.
        EXPECT_NE(outcome->body.find(part), std::string::npos) << part << " in " << outcome->body;
    }
}

OutgoingRequest with_body(std::string path, std::string method, std::string body) {
    OutgoingRequest request = request_to(std::move(path), std::move(method));
    request.body = std::move(body);
    // httpbin reports a body of this type under "data", which is where the cases look for it. A
    // form type would move it to another member of the JSON.
    request.headers = {{"Content-Type", "text/plain"}};
    return request;
}

OutgoingRequest with_headers(std::string path, std::vector<NameValue> headers) {
    OutgoingRequest request = request_to(std::move(path));
    request.headers = std::move(headers);
    return request;
}

// A request carrying every kind of credential, the API key as authentication adds it.
OutgoingRequest with_credentials(std::string path) {
    OutgoingRequest request = with_headers(
        std::move(path), {{"Authorization", "Bearer t"}, {"Cookie", "c=1"}, {"X-Api-Key", "k"}});
    // Authorization and Cookie are recognised by name, but a key can sit in any header, so the
    // request has to say which one. Without this line X-Api-Key would be an ordinary typed header,
    // and those survive a redirect to another origin, as X-Kept shows below.
    request.api_key_header = "X-Api-Key";
    return request;
}

// The redirect cases set out when method and body survive. A 303 turns DELETE into GET and empties
// the body, a 302 does so for POST but leaves PUT alone, and a 307 keeps both. A 4xx or 5xx status
// is a successful send with that status, not an error. The password "pa:ss" checks that only the
// first colon separates it from the user, and a code without a listed phrase, such as 299, yields
// an empty reason.
INSTANTIATE_TEST_SUITE_P(
    Httpbin, SendExchange,
    testing::Values(
        ExchangeCase{"unknown_method_refused_by_server",
                     request_to("/anything", "PROPFIND"),
                     405,
                     "Method Not Allowed",
                     {}},
        ExchangeCase{"delete_with_body",
                     with_body("/anything", "DELETE", "gone"),
                     200,
                     "OK",
                     {"\"method\":\"DELETE\"", "\"data\":\"gone\""}},
        ExchangeCase{"query_as_received",
                     request_to("/get?a=1%202&b=%C3%A9"),
                     200,
                     "OK",
                     {"\"args\":{\"a\":\"1 2\",\"b\":\"\\u00e9\"}"}},
        ExchangeCase{"gzip_decoded", request_to("/gzip"), 200, "OK", {"\"gzipped\":true"}},
        ExchangeCase{"basic_auth_accepted",
                     with_headers("/basic-auth/user/pa:ss",
                                  {{"Authorization", "Basic " + encode_base64("user:pa:ss")}}),
                     200,
                     "OK",
                     {"\"authenticated\":true"}},
        ExchangeCase{"basic_auth_refused",
                     with_headers("/basic-auth/user/pass",
                                  {{"Authorization", "Basic " + encode_base64("user:nope")}}),
                     401,
                     "Unauthorized",
                     {}},
        ExchangeCase{"not_found_is_a_response", request_to("/status/404"), 404, "Not Found", {}},
        ExchangeCase{"server_error_is_a_response",
                     request_to("/status/500"),
                     500,
                     "Internal Server Error",
                     {}},
        ExchangeCase{"unlisted_code_has_no_reason", request_to("/status/299"), 299, "", {}},
        ExchangeCase{"ten_redirects_followed",
                     request_to("/redirect/10"),
                     200,
                     "OK",
                     {"\"url\":\"http://127.0.0.1"}},
        ExchangeCase{"see_other_turns_delete_into_get",
                     with_body("/redirect-to?url=/anything&status_code=303", "DELETE", "x"),
                     200,
                     "OK",
                     {"\"method\":\"GET\"", "\"data\":\"\""}},
        ExchangeCase{"found_turns_post_into_get",
                     with_body("/redirect-to?url=/anything&status_code=302", "POST", "x"),
                     200,
                     "OK",
                     {"\"method\":\"GET\"", "\"data\":\"\""}},
        ExchangeCase{"found_keeps_put_and_body",
                     with_body("/redirect-to?url=/anything&status_code=302", "PUT", "x"),
                     200,
                     "OK",
                     {"\"method\":\"PUT\"", "\"data\":\"x\""}},
        ExchangeCase{"temporary_redirect_keeps_post_and_body",
                     with_body("/redirect-to?url=/anything&status_code=307", "POST", "kept"),
                     200,
                     "OK",
                     {"\"method\":\"POST\"", "\"data\":\"kept\""}},
        ExchangeCase{
            "same_origin_redirect_keeps_credentials",
            with_credentials("/redirect-to?url=/headers"),
            200,
            "OK",
            {"\"Authorization\":\"Bearer t\"", "\"Cookie\":\"c=1\"", "\"X-Api-Key\":\"k\""}}),
    [](const auto& row) { return row.param.name; });

TEST_F(SendTest, CrossOriginRedirectDropsCredentialsAndTypedHost) {
    const int port = httpbin_server().port();
    // Both names lead to the same server on the same port, yet they are different hosts and so
    // different origins. One server can thus play both sides of the redirect, and its /headers
    // path shows what arrived after it.
    const std::string elsewhere = with_port("http://localhost:{port}/headers", port);
    OutgoingRequest request = with_credentials("/redirect-to?url=" + elsewhere);
    request.url = httpbin_server().url(request.url);
    request.headers.push_back({"Host", with_port("127.0.0.1:{port}", port)});
    request.headers.push_back({"X-Kept", "1"});
    const SendOutcome outcome = send_request(request);
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    // Shows that the dropping is selective: a sender that discarded every typed header would pass
    // the credential checks but fail here.
    EXPECT_NE(outcome->body.find("\"X-Kept\":\"1\""), std::string::npos) << outcome->body;
    EXPECT_NE(outcome->body.find(with_port("\"Host\":\"localhost:{port}\"", port)),
              std::string::npos)
        << outcome->body;
    // The header names are searched for, not the values, so a credential sent on with an empty
    // value would count as a leak too.
    for (const char* credential : {"Authorization", "Cookie", "X-Api-Key"}) {
        EXPECT_EQ(outcome->body.find(credential), std::string::npos) << outcome->body;
    }
}

TEST_F(SendTest, ElapsedCoversTheWholeBody) {
    const SendOutcome outcome =
        send_request(request_to(raw_server().url("/trickle?count=3&delay=0.1")));
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(outcome->body, "xxx");
    // Three bytes at 0.1 s each take at least 300 ms. A clock stopped at the headers or at the
    // first byte would show less, so the bound fails if the measurement ends before the body does.
    EXPECT_GE(outcome->elapsed, 300ms);
}

// ---- What the summary keeps of a response ----------------------------------------------------

using Fields = std::vector<NameValue>;

struct CaptureCase {
    const char* name;
    std::string path;  // on the raw server
    std::string version;
    // The cases write Fields{...} to name the vector type held in the optional. An empty list
    // would demand a response without headers, which is different from nothing.
    std::optional<std::vector<NameValue>> headers;  // nothing: not compared
    std::string body;
    // Counts bytes after gzip decoding but before invalid UTF-8 is replaced, so it can be smaller
    // than body.size().
    std::uint64_t size;
    // These two come last because only trailing members can be left out of a braced list, and most
    // cases expect a plain 200.
    std::uint16_t status = 200;
    std::string reason = "OK";
};

class SendCapture : public SendTest, public testing::WithParamInterface<CaptureCase> {};

TEST_P(SendCapture, SummarisesTheFinalResponse) {
    const CaptureCase& c = GetParam();
    const SendOutcome outcome = send_request(request_to(raw_server().url(c.path)));
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(outcome->status, c.status);
    EXPECT_EQ(outcome->reason, c.reason);
    EXPECT_EQ(outcome->version, c.version);
    if (c.headers) {
        EXPECT_EQ(outcome->headers, *c.headers);
    }
    EXPECT_EQ(outcome->body, c.body);
    EXPECT_EQ(outcome->size, c.size);
    // The original bytes have to match the reported size even where the shown text is longer. For
    // the invalid UTF-8 case both are 12, while the text takes 17 bytes, because each replacement
    // character needs three.
    EXPECT_EQ(body_bytes(*outcome).size(), c.size);
}

TEST_F(SendTest, KeepsTheBytesOfABodyThatIsNotValidUtf8ForSaving) {
    const SendOutcome outcome = send_request(request_to(raw_server().url("/invalid-utf8")));
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    // The bytes 0xff and 0xfe can never start a sequence and are replaced one by one. 0xe2 0x82 is
    // a valid beginning cut short, so the pair becomes a single replacement character. Saving has
    // to use the original bytes, since the text no longer tells which ones were there.
    EXPECT_EQ(outcome->original_body, "ok \xff\xfe \xe2\x82 end");
    EXPECT_EQ(body_bytes(*outcome), "ok \xff\xfe \xe2\x82 end");
    EXPECT_EQ(outcome->body, "ok \ufffd\ufffd \ufffd end");
}

// Header names come out in lower case, repeated ones stay separate entries side by side, and a
// folded line is joined with one blank. A response without a length is read until the connection
// closes. A 302 with an empty Location leads nowhere and is therefore the final response. Repeated
// lengths are accepted because "2" and "2, 2" all agree.
INSTANTIATE_TEST_SUITE_P(
    RawServer, SendCapture,
    testing::Values(
        CaptureCase{"names_lowered_values_grouped", "/fields", "HTTP/1.1",
                    Fields{{"content-length", "0"},
                           {"set-cookie", "a=1"},
                           {"set-cookie", "b=2"},
                           {"x-one", "1"},
                           {"x-one", "2"}},
                    "", 0},
        CaptureCase{"folded_value_joined", "/folded", "HTTP/1.1",
                    Fields{{"content-length", "0"}, {"x-folded", "first second"}, {"x-after", "1"}},
                    "", 0},
        CaptureCase{"invalid_utf8_replaced_size_as_received", "/invalid-utf8", "HTTP/1.1",
                    Fields{{"content-length", "12"}, {"x-bytes", "a\ufffdb\u00e9"}},
                    "ok \ufffd\ufffd \ufffd end", 12},
        CaptureCase{"http_1_0_read_to_close", "/http10", "HTTP/1.0",
                    Fields{{"content-type", "text/plain"}}, "old server", 10},
        CaptureCase{"gzip_size_is_decoded_length", "/body?bytes=100000&gzip=1", "HTTP/1.1",
                    std::nullopt, std::string(100000, 'a'), 100000},
        CaptureCase{"redirect_without_a_location_is_the_response",
                    reply_path("HTTP/1.1 302 Found\r\nLocation: \r\nContent-Length: 4\r\n\r\nhere"),
                    "HTTP/1.1", Fields{{"location", ""}, {"content-length", "4"}}, "here", 4, 302,
                    "Found"},
        CaptureCase{"equal_lengths_repeated",
                    reply_path("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"
                               "Content-Length: 2, 2\r\n\r\nab"),
                    "HTTP/1.1", std::nullopt, "ab", 2}),
    [](const auto& row) { return row.param.name; });

// ---- Content codings: gzip alone is decoded, every other body is shown as received ---------

struct CodingCase {
    const char* name;
    std::string coding;  // the Content-Encoding value
    std::string bytes;   // the body as sent
    std::string shown;   // the body's bytes in the summary
};

class SendCoding : public SendTest, public testing::WithParamInterface<CodingCase> {};

TEST_P(SendCoding, DecodesOnlyGzip) {
    const CodingCase& c = GetParam();
    // Content-Length has to count the encoded bytes, because that is what travels. The length of
    // the shown text would cut the body short or leave the sender waiting for more.
    const SendOutcome outcome = send_request(request_to(raw_server().url(reply_path(
        "HTTP/1.1 200 OK\r\nContent-Encoding: " + c.coding +
        "\r\nContent-Length: " + std::to_string(c.bytes.size()) + "\r\n\r\n" + c.bytes))));
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    // The undecoded bodies are binary, so their text form has replacement characters in it. The
    // expected bytes go through the same conversion, while the size is compared with the raw byte
    // count.
    EXPECT_EQ(outcome->body, decode_utf8_lossy(c.shown));
    EXPECT_EQ(outcome->size, c.shown.size());
}

// "hello" in each coding, as the reference encoders write it.
const std::string gzip_hel_then_lo =
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\x01\x00\x1b\xf1\x0b\xe5\x03\x00\x00\x00"
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\xc9\x07\x00\x9d\x4a\x9c\x55\x02\x00\x00\x00"s;
// The s suffix matters for these literals because they contain zero bytes. Built from a plain
// literal, a string would stop at the first one, and "binary", which begins with one, would be
// empty.
const std::string deflate_hello = "\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15"s;
// The escape \x80 ends before the h only because h is not a hexadecimal digit. A text beginning
// with a to f would be swallowed by the escape, and the literal would have to be split.
const std::string brotli_hello = "\x0b\x02\x80hello\x03"s;
const std::string zstd_hello = "\x28\xb5\x2f\xfd\x20\x05\x29\x00\x00hello"s;
const std::string binary = "\x00\x01\xff"s;

// A coding is undone only if gzip, under either name and in any letter case, is the single real
// coding in the list; identity does not count. In "gzip, br" the body is the bare word "plain", so
// any attempt to decode it would fail. Two gzip layers are left as they are, not half undone.
// Members in a row must all be read, or "hello" would end at "hel".
INSTANTIATE_TEST_SUITE_P(
    RawServer, SendCoding,
    testing::Values(CodingCase{"gzip", "gzip", gzip_hello, "hello"},
                    CodingCase{"gzip_in_capitals", "GZIP", gzip_hello, "hello"},
                    CodingCase{"x_gzip", "x-gzip", gzip_hello, "hello"},
                    CodingCase{"gzip_after_identity", "identity, gzip", gzip_hello, "hello"},
                    CodingCase{"gzip_members_in_a_row", "gzip", gzip_hel_then_lo, "hello"},
                    CodingCase{"deflate_as_received", "deflate", deflate_hello, deflate_hello},
                    CodingCase{"brotli_as_received", "br", brotli_hello, brotli_hello},
                    CodingCase{"zstd_as_received", "zstd", zstd_hello, zstd_hello},
                    CodingCase{"gzip_then_another_as_received", "gzip, br", "plain", "plain"},
                    CodingCase{"gzip_twice_as_received", "gzip, x-gzip", gzip_hello, gzip_hello},
                    CodingCase{"charset_named_as_coding", "utf-8", "caf\xc3\xa9", "caf\xc3\xa9"},
                    CodingCase{"unknown_coding", "binary", binary, binary}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace quorvel

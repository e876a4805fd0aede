// Every way a send can fail, each with its exact text, against real local servers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "request/http_send.h"
#include "request_test_support.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing_support::httpbin_server;
using testing_support::raw_server;

OutgoingRequest with_header(std::string url, std::string name, std::string value) {
    OutgoingRequest request = request_to(std::move(url));
    request.headers = {{std::move(name), std::move(value)}};
    return request;
}

struct FailureCase {
    const char* name;
    std::function<OutgoingRequest()> request;  // built when the servers run
    std::string expected;                      // the whole text, or its start when prefix
    bool prefix = false;
    SendLimits limits = {};
};

class SendFailure : public testing::TestWithParam<FailureCase> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_NE(httpbin_server().port(), 0) << httpbin_server().error();
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
    }
};

TEST_P(SendFailure, GivesItsText) {
    const FailureCase& c = GetParam();
    const SendOutcome outcome = send_request(c.request(), c.limits);
    ASSERT_FALSE(outcome.has_value()) << "status " << outcome->status;
    if (c.prefix) {
        EXPECT_TRUE(outcome.error().starts_with(c.expected)) << outcome.error();
    } else {
        EXPECT_EQ(outcome.error(), c.expected);
    }
}

std::string raw(const std::string& path) {
    return raw_server().url(path);
}
std::string bin(const std::string& path) {
    return httpbin_server().url(path);
}

// A request answered with exactly these bytes, after which the server closes the connection.
std::function<OutgoingRequest()> reply(std::string bytes) {
    return [bytes] {
        OutgoingRequest request = request_to(raw("/reply"));
        request.params = {{"raw", bytes}};
        return request;
    };
}

std::function<OutgoingRequest()> gzip_reply(const std::string& body) {
    return reply("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body);
}

const std::string body_limit_text =
    "failed to read response body: the response body is larger than request limit: ";

INSTANTIATE_TEST_SUITE_P(
    BeforeSending, SendFailure,
    testing::Values(
        FailureCase{"blank_url", [] { return request_to("  "); }, "Enter a request URL."},
        FailureCase{"space_in_url", [] { return request_to(raw("/a b")); },
                    "invalid uri character"},
        FailureCase{"non_ascii_in_url", [] { return request_to(raw("/\xc3\xa9")); },
                    "invalid uri character"},
        FailureCase{"method_not_token", [] { return request_to(raw("/echo"), "GET X"); },
                    "invalid HTTP method"},
        FailureCase{"header_name_not_token",
                    [] { return with_header(raw("/echo"), "Bad Name", "v"); },
                    "invalid HTTP header name"},
        FailureCase{"header_value_smuggling_a_line",
                    [] { return with_header(raw("/echo"), "X", "a\r\nInjected: 1"); },
                    "failed to parse header value"},
        FailureCase{"header_value_with_nul",
                    [] { return with_header(raw("/echo"), "X", std::string("a\0b", 3)); },
                    "failed to parse header value"},
        FailureCase{"header_value_with_delete",
                    [] { return with_header(raw("/echo"), "X", "a\x7f"); },
                    "failed to parse header value"},
        FailureCase{"scheme_marker_in_query_only", [] { return request_to("h/x?next=http://y"); },
                    "bad uri: ", true},
        FailureCase{"scheme_not_http", [] { return request_to("ftp://127.0.0.1/"); },
                    "bad uri: Unsupported URL scheme"},
        FailureCase{"no_host", [] { return request_to("http://"); }, "bad uri: ", true},
        FailureCase{"url_over_the_request_head_limit",
                    [] { return request_to(raw("/echo?q=" + std::string(1024 * 1024, 'q'))); },
                    "bad uri: the URL is longer than the limit of 1048576 bytes"},
        FailureCase{
            "headers_over_the_request_head_limit",
            [] { return with_header(raw("/echo"), "X-Big", std::string(1024 * 1024, 'h')); },
            "other: the request head is longer than the limit of 1048576 bytes"}),
    [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Exchange, SendFailure,
    testing::Values(
        FailureCase{"host_not_found", [] { return request_to("http://no-such-host.invalid/"); },
                    "host not found"},
        FailureCase{"connection_refused",
                    [] {
                        return request_to("http://127.0.0.1:" +
                                          std::to_string(testing_support::unused_port()) + "/");
                    },
                    "connection failed"},
        FailureCase{"slow_server_hits_the_limit",
                    [] { return request_to(bin("/delay/5")); },
                    "timeout: global",
                    false,
                    {.time = 1s}},
        FailureCase{"trickling_body_hits_the_limit",
                    [] { return request_to(raw("/trickle?count=20&delay=0.2")); },
                    "timeout: global",
                    false,
                    {.time = 1s}},
        FailureCase{"eleven_redirects", [] { return request_to(bin("/redirect/11")); },
                    "too many redirects"},
        FailureCase{"redirect_to_file",
                    [] { return request_to(bin("/redirect-to?url=file:///etc/passwd")); },
                    "redirect failed"},
        FailureCase{"not_http_at_all", [] { return request_to(raw("/garbage")); },
                    "protocol: ", true},
        FailureCase{"tls_to_a_plain_server_names_the_library_once",
                    [] { return request_to(raw_server().url("/echo", "https")); },
                    "OpenSSL: error:0A00010B:SSL routines::wrong version number"},
        FailureCase{"self_signed_certificate",
                    [] {
                        const auto& tls = testing_support::self_signed_tls_server();
                        return request_to(tls.url("/echo", "https"));
                    },
                    "OpenSSL: SSL certificate problem: self-signed certificate", true},
        FailureCase{"broken_gzip", [] { return request_to(raw("/bad-gzip")); },
                    "gzip decompression failed: ", true},
        FailureCase{"reset_mid_body", [] { return request_to(raw("/reset")); },
                    "failed to read response body: ", true}),
    [](const auto& row) { return row.param.name; });

const std::string cut_off_head =
    "protocol: the connection closed before the response head was complete";

INSTANTIATE_TEST_SUITE_P(
    MalformedResponse, SendFailure,
    testing::Values(
        FailureCase{"head_cut_after_the_status_line", reply("HTTP/1.1 200 OK\r\n"), cut_off_head},
        FailureCase{"head_cut_after_a_field", reply("HTTP/1.1 200 OK\r\nX-A: 1\r\n"), cut_off_head},
        FailureCase{"head_cut_inside_a_field_line_after_a_length",
                    reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Ha"), cut_off_head},
        FailureCase{"final_head_cut_after_an_interim_one",
                    reply("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n"), cut_off_head},
        FailureCase{"redirect_head_cut_is_not_followed",
                    reply("HTTP/1.1 302 Found\r\nLocation: /echo\r\n"), cut_off_head},
        FailureCase{"two_different_lengths",
                    reply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc"),
                    "protocol: conflicting Content-Length values in the response"},
        FailureCase{"length_list_that_disagrees",
                    reply("HTTP/1.1 200 OK\r\nContent-Length: 2, 3\r\n\r\nabc"),
                    "protocol: conflicting Content-Length values in the response"},
        FailureCase{"space_inside_a_header_name",
                    reply("HTTP/1.1 200 OK\r\nX Bad: 1\r\nContent-Length: 0\r\n\r\n"),
                    "protocol: invalid header name in the response"},
        FailureCase{"space_before_the_colon",
                    reply("HTTP/1.1 200 OK\r\nContent-Length : 9\r\nContent-Length: 0\r\n\r\n"),
                    "protocol: invalid header name in the response"},
        FailureCase{"gzip_cut_before_its_trailer", gzip_reply(gzip_hello.substr(0, 21)),
                    "gzip decompression failed: unexpected end of file"},
        FailureCase{
            "gzip_with_a_wrong_checksum",
            gzip_reply(gzip_hello.substr(0, 17) + std::string(4, '\0') + gzip_hello.substr(21)),
            "gzip decompression failed: incorrect data check"},
        FailureCase{"gzip_with_bytes_after_its_end", gzip_reply(gzip_hello + "tail"),
                    "gzip decompression failed: incorrect header check"}),
    [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Limits, SendFailure,
    testing::Values(FailureCase{"head_one_byte_over",
                                [] { return request_to(raw("/head?bytes=65537")); },
                                "response header is too big: 65537 > 65536"},
                    FailureCase{"head_with_a_long_line",
                                [] { return request_to(raw("/head-line?bytes=70000")); },
                                "response header is too big: 70036 > 65536"},
                    // 64 interim heads of 1 KiB fill the limit; the final status line is over.
                    FailureCase{"interim_heads_count_toward_the_limit",
                                [] { return request_to(raw("/interim?count=64&bytes=1024")); },
                                "response header is too big: 65553 > 65536"},
                    // Each under the limit, together far beyond what libcurl itself allows.
                    FailureCase{"a_storm_of_interim_heads",
                                [] { return request_to(raw("/interim?count=1000&bytes=1000")); },
                                "response header is too big: 65998 > 65536"},
                    FailureCase{"head_line_beyond_library_buffer",
                                [] { return request_to(raw("/head-line?bytes=200000")); },
                                "response header is too big: ", true},
                    FailureCase{"body_one_byte_over",
                                [] { return request_to(raw("/body?bytes=1001")); },
                                body_limit_text + "1000",
                                false,
                                {.body = 1000}},
                    FailureCase{"decoded_body_one_byte_over",
                                [] { return request_to(raw("/body?bytes=1001&gzip=1")); },
                                body_limit_text + "1000",
                                false,
                                {.body = 1000}}),
    [](const auto& row) { return row.param.name; });

struct LimitCase {
    const char* name;
    std::string path;
    std::size_t body_limit;
    std::uint64_t size;
};

class SendAtLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(SendAtLimit, AcceptsExactlyTheLimit) {
    const LimitCase& c = GetParam();
    const SendOutcome outcome = send_request(request_to(raw(c.path)), {.body = c.body_limit});
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(outcome->size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SendAtLimit,
    testing::Values(
        LimitCase{"head_of_exactly_64_kib", "/head?bytes=65536", 1000, 2},
        LimitCase{"interim_and_final_heads_within_64_kib", "/interim?count=64&bytes=1023", 1000, 2},
        LimitCase{"body_of_exactly_the_limit", "/body?bytes=1000", 1000, 1000},
        LimitCase{"decoded_body_of_exactly_the_limit", "/body?bytes=1000&gzip=1", 1000, 1000}),
    [](const auto& row) { return row.param.name; });

// The program's own limit, once at full size: gzip keeps the transfer itself small.
TEST(SendFullSizeBody, FiftyMebibytesPassOneByteMoreFails) {
    ASSERT_NE(raw_server().port(), 0) << raw_server().error();
    const SendOutcome exact = send_request(request_to(raw("/body?bytes=52428800&gzip=1")));
    ASSERT_TRUE(exact.has_value()) << exact.error();
    EXPECT_EQ(exact->size, 52'428'800u);
    const SendOutcome over = send_request(request_to(raw("/body?bytes=52428801&gzip=1")));
    ASSERT_FALSE(over.has_value());
    EXPECT_EQ(over.error(), body_limit_text + "52428800");
}

}  // namespace
}  // namespace quorvel

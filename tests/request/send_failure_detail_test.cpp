// The line under a failed send's error text: what the transport knew, and nothing secret.
#include <gtest/gtest.h>

#include <string>

#include "request/failure_detail.h"
#include "request/http_send.h"
#include "request/send_worker.h"
#include "request_test_support.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using Stage = TransportFacts::Stage;

struct LineCase {
    const char* name;
    TransportFacts facts;
    HiddenParts hidden;
    std::string expected;
};

class FailureDetailLine : public testing::TestWithParam<LineCase> {};

TEST_P(FailureDetailLine, SaysWhatTheTransportKnew) {
    const LineCase& c = GetParam();
    EXPECT_EQ(failure_detail_line(c.facts, c.hidden), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FailureDetailLine,
    testing::Values(
        LineCase{"refused_on_a_numeric_host",
                 {Stage::Connecting, "127.0.0.1", 1, "127.0.0.1", ECONNREFUSED, "Failed"},
                 {},
                 "Could not connect to 127.0.0.1 port 1: Connection refused"},
        LineCase{"refused_after_resolving_a_name",
                 {Stage::Connecting, "localhost", 8080, "::1", ECONNREFUSED, ""},
                 {},
                 "Could not connect to localhost (::1) port 8080: Connection refused"},
        LineCase{"ipv6_literal_is_not_repeated",
                 {Stage::Connecting, "[::1]", 9, "::1", ECONNREFUSED, ""},
                 {},
                 "Could not connect to [::1] port 9: Connection refused"},
        LineCase{"unresolvable_name",
                 {Stage::Resolving, "no-such-host.invalid", 80, "", 0,
                  "Could not resolve host: no-such-host.invalid"},
                 {},
                 "Could not resolve host no-such-host.invalid (port 80)"},
        LineCase{"resolver_that_ran_out_of_time",
                 {Stage::Resolving, "slow.example", 443, "", 0,
                  "Resolving timed out after 1000 milliseconds"},
                 {},
                 "Could not resolve host slow.example (port 443): Resolving timed out after 1000 "
                 "milliseconds"},
        LineCase{"later_failure_with_the_library_message",
                 {Stage::Exchanging, "example.com", 443, "93.184.216.34", 0,
                  "SSL certificate problem: self-signed certificate"},
                 {},
                 "With example.com (93.184.216.34) port 443: SSL certificate problem: "
                 "self-signed certificate"},
        LineCase{"message_naming_the_password_is_left_out",
                 {Stage::Exchanging, "h", 80, "10.0.0.1", 0, "bad login hunter2"},
                 {"ann", "hunter2", "", "/"},
                 "With h (10.0.0.1) port 80"},
        LineCase{"message_naming_the_query_is_left_out",
                 {Stage::Exchanging, "h", 80, "", 0, "at /x?token=abc"},
                 {"", "", "token=abc", "/x"},
                 "With h port 80"},
        LineCase{"refused_by_a_proxy",
                 {Stage::Connecting, "example.com", 80, "127.0.0.1", ECONNREFUSED, "", 3128},
                 {},
                 "Could not connect to the proxy 127.0.0.1 port 3128 (for example.com port 80): "
                 "Connection refused"},
        LineCase{"nothing_known", {}, {}, ""}),
    [](const auto& row) { return row.param.name; });

// A refused port and an unknown name, sent for real: the short text stays in the entry, the
// completion gets the detail after it, and no credential of the URL shows in either.
class SendFailureDetail : public testing::Test {
  protected:
    struct Result {
        HistoryEntry entry;
        std::string error;
    };

    static Result run(const std::string& url) {
        SendJob job;
        job.request = request_to(url);
        job.entry = {.timestamp = 1, .method = "GET", .url = url, .body_type = "None"};
        Result seen;
        job.complete = [&seen](const HistoryEntry& entry, SendOutcome outcome) -> UiDelivery {
            seen.entry = entry;
            seen.error = outcome ? "no error" : outcome.error();
            return nullptr;
        };
        send_worker(std::move(job));
        return seen;
    }
};

TEST_F(SendFailureDetail, ARefusedPortNamesTheAddressAndTheSystemError) {
    const std::string port = std::to_string(testing_support::unused_port());
    const Result seen = run("http://ann:hunter2@127.0.0.1:" + port + "/p?key=s3cret");
    EXPECT_EQ(seen.entry.error, "connection failed");
    EXPECT_EQ(seen.error, "connection failed\nCould not connect to 127.0.0.1 port " + port +
                              ": Connection refused");
}

TEST_F(SendFailureDetail, ANameNamesTheAddressItResolvedTo) {
    const std::string port = std::to_string(testing_support::unused_port());
    const std::string error = run("http://localhost:" + port + "/").error;
    EXPECT_TRUE(error.starts_with("connection failed\nCould not connect to localhost (")) << error;
    EXPECT_TRUE(error.contains("1) port " + port + ": Connection refused")) << error;
}

TEST_F(SendFailureDetail, AProxyThatRefusesIsNamedAsTheProxy) {
    const std::string proxy_port = std::to_string(testing_support::unused_port());
    const std::string proxy = "http://who:secret@127.0.0.1:" + proxy_port;
    setenv("http_proxy", proxy.c_str(), 1);
    const std::string error = run("http://example.invalid:8080/x").error;
    unsetenv("http_proxy");
    EXPECT_EQ(error, "connection failed\nCould not connect to the proxy 127.0.0.1 port " +
                         proxy_port + " (for example.invalid port 8080): Connection refused");
}

TEST_F(SendFailureDetail, AnUnknownNameNamesTheHostAndPort) {
    const Result seen = run("http://ann:hunter2@no-such-host.invalid/p?key=s3cret");
    EXPECT_EQ(seen.entry.error, "host not found");
    EXPECT_EQ(seen.error, "host not found\nCould not resolve host no-such-host.invalid (port 80)");
    for (const char* secret : {"hunter2", "s3cret", "ann", "/p"}) {
        EXPECT_FALSE(seen.error.contains(secret)) << secret << " in " << seen.error;
    }
}

TEST_F(SendFailureDetail, ARequestThatFailsBeforeTheTransportHasNoDetail) {
    EXPECT_EQ(run("   ").error, "Enter a request URL.");
    EXPECT_EQ(run("http://127.0.0.1:1/a b").error, "invalid uri character");
}

}  // namespace
}  // namespace quorvel

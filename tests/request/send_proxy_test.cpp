// Proxies come from the environment. libcurl reads all of the variables but upper-case
// HTTP_PROXY; the sender supplies that one itself unless it runs under CGI.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "request/http_send.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using testing_support::raw_server;

// REQUEST_METHOD is listed because its presence is what makes a process look like a CGI run, which
// changes how HTTP_PROXY is treated. A case that sets a variable missing from this list would leak
// it into the cases that run after it.
constexpr std::array<const char*, 10> proxy_variables = {
    "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",    "all_proxy",
    "ALL_PROXY",  "no_proxy",   "NO_PROXY",    "REQUEST_METHOD", "ftp_proxy"};

struct ProxyCase {
    const char* name;
    // The placeholder stands for an address whose port is known only once the server runs. It is
    // replaced only when it is the whole value, so "{proxy}/x" would reach the environment as
    // written.
    std::vector<std::pair<const char*, std::string>> environment;  // "{proxy}": the raw server
    std::string url;
    std::string expected;  // the body, or "error: " and the error text
};

class SendProxy : public testing::TestWithParam<ProxyCase> {
  protected:
    void SetUp() override {
        // Port 0 means that the server did not start, and the fatal assertion keeps the test body
        // from running against it.
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
        for (const char* name : proxy_variables) {
            // Cleared before the test as well as after it, because the shell that starts the tests
            // may have proxies set.
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : proxy_variables) {
            unsetenv(name);
        }
    }
};

TEST_P(SendProxy, RoutesAsTheEnvironmentSays) {
    const ProxyCase& c = GetParam();
    const std::string proxy = "http://127.0.0.1:" + std::to_string(raw_server().port());
    for (const auto& [name, value] : c.environment) {
        setenv(name, value == "{proxy}" ? proxy.c_str() : value.c_str(), 1);
    }
    OutgoingRequest request;
    request.method = "GET";
    request.url = c.url;
    const SendOutcome outcome = send_request(request);
    // Success and failure become one string, so a single column covers both. A name under .invalid
    // never resolves, so "host not found" shows that the send went direct, while a proxy answers
    // without any lookup.
    EXPECT_EQ(outcome ? outcome->body : "error: " + outcome.error(), c.expected);
}

// A client hands a proxy the absolute URL, and the raw server's reply repeats it here.
const std::string via_proxy = "via proxy: http://example.invalid/x";

INSTANTIATE_TEST_SUITE_P(
    Environment, SendProxy,
    testing::Values(
        ProxyCase{"none_set_goes_direct", {}, "http://example.invalid/x", "error: host not found"},
        ProxyCase{
            "lower_case_http", {{"http_proxy", "{proxy}"}}, "http://example.invalid/x", via_proxy},
        ProxyCase{
            "upper_case_http", {{"HTTP_PROXY", "{proxy}"}}, "http://example.invalid/x", via_proxy},
        ProxyCase{"upper_case_http_when_lower_case_is_empty",
                  {{"http_proxy", ""}, {"HTTP_PROXY", "{proxy}"}},
                  "http://example.invalid/x",
                  via_proxy},
        ProxyCase{"upper_case_http_ignored_under_cgi",
                  {{"HTTP_PROXY", "{proxy}"}, {"REQUEST_METHOD", "GET"}},
                  "http://example.invalid/x",
                  "error: host not found"},
        ProxyCase{"upper_case_http_not_for_https",
                  {{"HTTP_PROXY", "{proxy}"}},
                  "https://example.invalid/x",
                  "error: host not found"},
        ProxyCase{"no_proxy_exception",
                  {{"HTTP_PROXY", "{proxy}"}, {"NO_PROXY", "example.invalid"}},
                  "http://example.invalid/x",
                  "error: host not found"},
        ProxyCase{"all_proxy", {{"ALL_PROXY", "{proxy}"}}, "http://example.invalid/x", via_proxy},
        ProxyCase{"tunnel_refused",
                  {{"HTTPS_PROXY", "{proxy}"}},
                  "https://example.invalid/x",
                  "error: CONNECT proxy failed: CONNECT tunnel failed, response 407"},
        ProxyCase{"unusable_proxy_url",
                  {{"HTTP_PROXY", "http://[::1"}},
                  "http://example.invalid/x",
                  "error: invalid proxy url"}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace quorvel

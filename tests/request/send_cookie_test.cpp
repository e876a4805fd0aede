// The cookie jar against a real server on loopback: what libcurl's engine keeps from Set-Cookie
// and sends back, on redirect hops and later sends, and the typed cookie's precedence.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "request/cookie_jar.h"
#include "request/http_send.h"
#include "request/percent_encoding.h"
#include "request_test_support.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using testing_support::ServerProcess;
using testing_support::system_python;
using testing_support::upload_server;

// A server on 127.0.0.2, which libcurl does not take for a secure context as it does
// 127.0.0.1 and "localhost".
const ServerProcess& other_host_server() {
    static const ServerProcess server(
        {system_python, QUORVEL_TEST_SERVERS_DIR "/upload_server.py", "--host", "127.0.0.2"});
    return server;
}

// The pairs of a Cookie field, sorted: the order of cookies of one path is the engine's.
std::vector<std::string> pairs(std::string_view field) {
    std::vector<std::string> out;
    while (!field.empty()) {
        const std::size_t end = field.find("; ");
        out.emplace_back(field.substr(0, end));
        field = end == std::string_view::npos ? std::string_view() : field.substr(end + 2);
    }
    std::ranges::sort(out);
    return out;
}

using Pairs = std::vector<std::string>;

class SendCookies : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_NE(upload_server().port(), 0) << upload_server().error();
        ASSERT_NE(other_host_server().port(), 0) << other_host_server().error();
    }

    // The Cookie field the server got for a GET of /cookies with these Set-Cookie answers.
    std::string send(const std::string& path, std::vector<NameValue> headers = {},
                     const ServerProcess& server = upload_server()) {
        std::string url = server.url(path);
        if (&server == &other_host_server()) {
            url.replace(url.find("127.0.0.1"), 9, "127.0.0.2");
        }
        OutgoingRequest request = request_to(url);
        request.headers = std::move(headers);
        request.cookie_jar = jar_;
        const SendOutcome outcome = send_request(request);
        EXPECT_TRUE(outcome) << outcome.error();
        return outcome ? outcome->body : "?";
    }

    static std::string setting(std::initializer_list<std::string_view> cookies) {
        std::string path = "/cookies?";
        for (const std::string_view cookie : cookies) {
            path += "set=" + percent_encode_component(cookie) + "&";
        }
        return path;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> kept;
        for (const KeptCookie& cookie : jar_->cookies()) {
            kept.push_back(cookie.name);
        }
        return kept;
    }

    std::shared_ptr<CookieJar> jar_ = std::make_shared<CookieJar>();
};

TEST_F(SendCookies, KeptFromEveryHopAndSentOnLaterHopsAndSends) {
    EXPECT_EQ(
        pairs(send(setting({"first=1; Path=/"}) + "status=302&to=" +
                   percent_encode_component(setting({"second=2"}) + "status=307&to=/cookies"))),
        (Pairs{"first=1", "second=2"}));
    EXPECT_EQ(pairs(send("/cookies")), (Pairs{"first=1", "second=2"}));
    const std::vector<KeptCookie> kept = jar_->cookies();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], (KeptCookie{"127.0.0.1", false, "/", false, false, 0, "first", "1"}));
    // Without a jar nothing is kept from one send to the next.
    OutgoingRequest without = request_to(upload_server().url(setting({"x=1"})));
    ASSERT_TRUE(send_request(without));
    const SendOutcome next = send_request(request_to(upload_server().url("/cookies")));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "");
}

TEST_F(SendCookies, ATypedCookieWinsOverTheKeptOneOfItsName) {
    send(setting({"a=kept", "b=kept"}));
    // The typed cookies come after the kept ones, in one field.
    EXPECT_EQ(send("/cookies", {{"Cookie", "a=typed; c=3"}}), "b=kept; a=typed; c=3");
    EXPECT_EQ(pairs(send("/cookies")), (Pairs{"a=kept", "b=kept"}));
}

TEST_F(SendCookies, ExpiryPathAndSecureFollowTheEngine) {
    send(setting({"gone=1", "short=1; Max-Age=1000", "deep=1; Path=/cookies/deeper"}));
    EXPECT_EQ(pairs(send(setting({"gone=; Max-Age=0"}))), (Pairs{"gone=1", "short=1"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"short", "deep"}));
    // A cookie whose time has passed is not sent, and goes once a hop gives its host back.
    jar_->replace_all(std::vector<KeptCookie>{
        {"127.0.0.1", false, "/", false, false, 1, "old", "1"},
        {"127.0.0.1", false, "/", false, false, unix_now() + 1000, "fresh", "1"}});
    EXPECT_EQ(send("/cookies"), "fresh=1");

    // Over plain http to a host that is not loopback's own name a Secure cookie is neither
    // taken nor sent.
    jar_->clear();
    EXPECT_EQ(send(setting({"s=1; Secure", "p=1"}), {}, other_host_server()), "");
    EXPECT_EQ(names(), (std::vector<std::string>{"p"}));
    jar_->replace_all(
        std::vector<KeptCookie>{{"127.0.0.2", false, "/", true, false, 0, "secure", "1"},
                                {"127.0.0.2", false, "/", false, false, 0, "plain", "1"}});
    EXPECT_EQ(send("/cookies", {}, other_host_server()), "plain=1");
}

// Sends on several workers share one jar: none loses what another kept.
TEST_F(SendCookies, SendsOnManyThreadsShareOneJar) {
    send(setting({"shared=1"}));
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([this, i] {
            for (int round = 0; round < 5; ++round) {
                OutgoingRequest request = request_to(upload_server().url(
                    setting({"w" + std::to_string(i) + "_" + std::to_string(round) + "=1"})));
                request.cookie_jar = jar_;
                const SendOutcome outcome = send_request(request);
                EXPECT_TRUE(outcome && outcome->body.find("shared=1") != std::string::npos);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(jar_->cookies().size(), 21u);
}

TEST(CookieLine, ReadsAndWritesTheEngineForm) {
    const std::vector<std::pair<std::string, KeptCookie>> cases = {
        {".example.com\tTRUE\t/\tTRUE\t1700000000\tsid\ta b",
         {"example.com", true, "/", true, false, 1700000000, "sid", "a b"}},
        {"#HttpOnly_host\tFALSE\t/x\tFALSE\t0\tn\t",
         {"host", false, "/x", false, true, 0, "n", ""}},
    };
    for (const auto& [line, cookie] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(parse_cookie_line(line), cookie);
        EXPECT_EQ(cookie_line(cookie), line);
    }
    for (const char* bad :
         {"", "a\tb", "h\tFALSE\t/\tFALSE\tsoon\tn\tv", "\tFALSE\t/\tFALSE\t0\tn\tv"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parse_cookie_line(bad), std::nullopt);
    }
}

TEST(CookieJar, GivesAHostItsOwnAndItsParentsSubdomainCookies) {
    CookieJar jar;
    jar.replace_all(
        std::vector<KeptCookie>{{"example.com", true, "/", false, false, 0, "parent", "1"},
                                {"example.com", false, "/", false, false, 0, "exact_parent", "1"},
                                {"api.example.com", false, "/", false, false, 0, "own", "1"},
                                {"other.com", true, "/", false, false, 0, "other", "1"},
                                {"api.example.com", false, "/", false, false, 0, "typed", "1"}});
    std::vector<std::string> names;
    const std::vector<std::string> typed = {"typed"};
    for (const std::string& line : jar.lines_for_host("API.example.com", typed, unix_now())) {
        names.push_back(parse_cookie_line(line)->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"own", "parent"}));
}

}  // namespace
}  // namespace quorvel

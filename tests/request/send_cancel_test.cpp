// Cancelling a send in each stage of the exchange, against local servers that stall there.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "blocking_resolver.h"
#include "request/http_send.h"
#include "request_test_support.h"
#include "stall_server.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing_support::StallServer;
using Stall = StallServer::Stall;

// A send on a detached thread of its own, so that a cancel that does not work fails the test
// after the watchdog instead of hanging it.
class RunningSend {
  public:
    explicit RunningSend(OutgoingRequest request) {
        auto done = std::make_shared<std::promise<SendOutcome>>();
        outcome_ = done->get_future();
        std::thread([request = std::move(request), cancel = cancel_, done] {
            done->set_value(send_request(request, {}, cancel.get()));
        }).detach();
    }

    void cancel() { cancel_->request(); }

    // The outcome, or nothing when the send has not ended within the generous watchdog.
    std::optional<SendOutcome> outcome() {
        if (outcome_.wait_for(30s) != std::future_status::ready) {
            return std::nullopt;
        }
        return outcome_.get();
    }

  private:
    std::shared_ptr<SendCancel> cancel_ = std::make_shared<SendCancel>();
    std::future<SendOutcome> outcome_;
};

struct StageCase {
    const char* stage;
    std::optional<Stall> stall;  // none: the name never resolves
    std::string scheme = "http";
    std::size_t body_bytes = 0;  // a POST body of this size, or a GET without one
    bool server_sees_close = true;
};

void PrintTo(const StageCase& c, std::ostream* out) {
    *out << c.stage;
}

class SendCancelStage : public testing::TestWithParam<StageCase> {
  protected:
    static void TearDownTestSuite() { testing_support::release_blocked_lookups(); }
};

// Waits for the client to reach the stage the server holds it in; a stage that cannot be seen
// from outside gets a moment. A cancel that came earlier would still have to be "cancelled".
void wait_for_stage(const StageCase& c, const StallServer* server) {
    if (!c.stall) {
        EXPECT_TRUE(testing_support::wait_for_blocked_lookup(30s)) << "the lookup never began";
        return;
    }
    if (*c.stall != Stall::Connect) {
        const auto give_up = std::chrono::steady_clock::now() + 30s;
        while (server->accepted() == 0 && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_EQ(server->accepted(), 1);
    }
    std::this_thread::sleep_for(300ms);
}

TEST_P(SendCancelStage, StopsTheTransferAndClosesTheConnection) {
    const StageCase& c = GetParam();
    std::optional<StallServer> server;
    std::string url = std::string("http://") + testing_support::blocking_host + "/";
    if (c.stall) {
        server.emplace(*c.stall);
        ASSERT_NE(server->port(), 0);
        url = server->url("/stalled", c.scheme);
    }
    OutgoingRequest request = request_to(url, c.body_bytes > 0 ? "POST" : "GET");
    if (c.body_bytes > 0) {
        request.body = std::string(c.body_bytes, 'b');
    }
    RunningSend send(std::move(request));
    wait_for_stage(c, server ? &*server : nullptr);
    send.cancel();

    const std::optional<SendOutcome> outcome = send.outcome();
    ASSERT_TRUE(outcome) << "the send went on after the cancel";
    ASSERT_FALSE(outcome->has_value()) << "a response: " << (*outcome)->status;
    EXPECT_EQ(outcome->error(), "cancelled");
    if (server && c.server_sees_close) {
        EXPECT_TRUE(server->wait_for_closed(1, 30s)) << "the connection stayed open";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryStage, SendCancelStage,
    testing::Values(StageCase{.stage = "Resolving"},
                    StageCase{
                        .stage = "Connecting", .stall = Stall::Connect, .server_sees_close = false},
                    StageCase{.stage = "TlsHandshake", .stall = Stall::Answer, .scheme = "https"},
                    // The server never reads, so it cannot see the close behind the unsent body.
                    StageCase{.stage = "Sending",
                              .stall = Stall::Read,
                              .body_bytes = 32 * 1024 * 1024,
                              .server_sees_close = false},
                    StageCase{.stage = "Waiting", .stall = Stall::Answer},
                    StageCase{.stage = "Receiving", .stall = Stall::Body}),
    [](const testing::TestParamInfo<StageCase>& p) { return std::string(p.param.stage); });

TEST(SendCancelEarly, ACancelRaisedBeforeTheSendSendsNothing) {
    StallServer server(Stall::Answer);
    ASSERT_NE(server.port(), 0);
    SendCancel cancel;
    cancel.request();
    const SendOutcome outcome = send_request(request_to(server.url("/")), {}, &cancel);
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error(), "cancelled");
    EXPECT_EQ(server.accepted(), 0);
}

}  // namespace
}  // namespace quorvel

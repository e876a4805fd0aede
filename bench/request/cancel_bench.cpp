// How long a cancelled send takes to stop in each stage of the exchange: from raising the
// cancel flag to send_request returning (the transfer stopped, its connection closed), against
// local servers that stall in that stage and a getaddrinfo that blocks one name.
//
// Usage: quorvel_cancel_bench [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "blocking_resolver.h"
#include "request/http_send.h"
#include "stall_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel::testing_support::StallServer;
using Stall = StallServer::Stall;

struct Stage {
    const char* name;
    std::optional<Stall> stall;  // none: the name never resolves
    const char* scheme = "http";
    std::size_t body_bytes = 0;
};

double milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// One cancelled send: the time from the cancel to send_request's return, in ms.
double cancel_once(const Stage& stage) {
    std::optional<StallServer> server;
    quorvel::OutgoingRequest request;
    request.method = stage.body_bytes > 0 ? "POST" : "GET";
    request.url = std::string("http://") + quorvel::testing_support::blocking_host + "/";
    if (stage.stall) {
        server.emplace(*stage.stall);
        request.url = server->url("/stalled", stage.scheme);
    }
    if (stage.body_bytes > 0) {
        request.body = std::string(stage.body_bytes, 'b');
    }
    quorvel::SendCancel cancel;
    std::promise<Clock::time_point> returned;
    std::thread sender([&] {
        const quorvel::SendOutcome outcome = send_request(request, {}, &cancel);
        returned.set_value(Clock::now());
        if (outcome || outcome.error() != quorvel::cancelled_error) {
            std::fprintf(stderr, "%s: not cancelled\n", stage.name);
            std::exit(1);
        }
    });
    if (!stage.stall) {
        static_cast<void>(
            quorvel::testing_support::wait_for_blocked_lookup(std::chrono::seconds(10)));
    } else {
        while (*stage.stall != Stall::Connect && server->accepted() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // well inside the stage
    const Clock::time_point cancelled = Clock::now();
    cancel.request();
    const Clock::time_point end = returned.get_future().get();
    sender.join();
    return milliseconds(end - cancelled);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::vector<Stage> stages = {
        {"resolving", std::nullopt},
        {"connecting", Stall::Connect},
        {"TLS handshake", Stall::Answer, "https"},
        {"sending (32 MiB body)", Stall::Read, "http", 32 * 1024 * 1024},
        {"waiting for the head", Stall::Answer},
        {"receiving the body", Stall::Body},
    };
    std::printf("cancel to send_request returned, %d rounds per stage (target <= 100 ms)\n",
                rounds);
    for (const Stage& stage : stages) {
        std::vector<double> figures;
        for (int round = 0; round < rounds; ++round) {
            figures.push_back(cancel_once(stage));
        }
        std::ranges::sort(figures);
        std::printf("  %-24s median %6.1f ms   max %6.1f ms\n", stage.name,
                    figures[figures.size() / 2], figures.back());
    }
    quorvel::testing_support::release_blocked_lookups();
    return 0;
}

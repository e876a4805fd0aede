// What a jar of 10,000 kept cookies adds to a send: the median time of a 1 KB GET from a local
// server with the jar (ten of its cookies for the server's host) beside the same send keeping
// no cookies.
//
// Usage: quorvel_cookie_jar_bench [ROUNDS]   (default 200)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "request/cookie_jar.h"
#include "request/http_send.h"
#include "server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

double send_ms(const quorvel::OutgoingRequest& request) {
    const auto start = Clock::now();
    const quorvel::SendOutcome outcome = quorvel::send_request(request);
    const double taken = quorvel::bench::ms(Clock::now() - start);
    if (!outcome || outcome->status != 200) {
        std::fprintf(stderr, "send failed: %s\n", outcome ? "status" : outcome.error().c_str());
        std::exit(1);
    }
    return taken;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 200;
    const quorvel::testing_support::ServerProcess server(
        {quorvel::testing_support::system_python, QUORVEL_TEST_SERVERS_DIR "/raw_server.py"});
    if (server.port() == 0) {
        std::fprintf(stderr, "no server: %s\n", server.error().c_str());
        return 1;
    }
    std::vector<quorvel::KeptCookie> cookies;
    // Built piece by piece: g++ 12 misreads a concatenation starting with a literal here.
    const auto numbered = [](std::string_view prefix, int number, std::string_view suffix) {
        std::string text(prefix);
        text += std::to_string(number);
        text += suffix;
        return text;
    };
    for (int i = 0; i < 9990; ++i) {
        cookies.push_back({numbered("host", i % 1000, ".example.com"), i % 2 == 0, "/", false,
                           false, 0, numbered("c", i, ""), std::string(24, 'v')});
    }
    for (int i = 0; i < 10; ++i) {
        cookies.push_back({"127.0.0.1", false, "/", false, false, 0, numbered("mine", i, ""),
                           std::string(24, 'v')});
    }
    auto jar = std::make_shared<quorvel::CookieJar>();
    jar->replace_all(cookies);

    quorvel::OutgoingRequest plain;
    plain.method = "GET";
    plain.url = server.url("/body?bytes=1024");
    quorvel::OutgoingRequest kept = plain;
    kept.cookie_jar = jar;
    std::vector<double> without;
    std::vector<double> with;
    send_ms(plain);  // warm-up: the first send initialises libcurl
    for (int round = 0; round < rounds; ++round) {
        without.push_back(send_ms(plain));
        with.push_back(send_ms(kept));
    }
    const double added = quorvel::bench::median(with) - quorvel::bench::median(without);
    std::printf("== a 1 KB GET, median of %d rounds, jar of %zu cookies\n", rounds,
                jar->cookies().size());
    std::printf("  no jar     %7.3f ms\n", quorvel::bench::median(without));
    std::printf("  with jar   %7.3f ms   added %.3f ms (target <= 1)\n",
                quorvel::bench::median(with), added);
    return 0;
}

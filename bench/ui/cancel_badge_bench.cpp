// Escape in a sending tab to the "Cancelled" badge shown, and to the cancelled send's history
// line written (the worker stopped), in each stage of the exchange, on the real main window
// offscreen, against local servers that stall there and a getaddrinfo that blocks one name.
//
// Usage: QT_QPA_PLATFORM=offscreen quorvel_cancel_badge_bench [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "blocking_resolver.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "stall_server.h"
#include "ui/main_window.h"
#include "ui/tab_registry.h"

namespace {

using quorvel::bench::median;

using namespace quorvel;
namespace pt = platform::testing;
using Clock = std::chrono::steady_clock;
using testing_support::StallServer;
using Stall = StallServer::Stall;

// One point of an exchange at which a send can be held. With a stall, cancel_once starts a server
// that stalls there and uses its URL with this scheme. Without one no server exists, the URL names
// the blocked host, and the scheme is not read.
struct Stage {
    const char* name;
    std::optional<Stall> stall;  // none: the name never resolves
    const char* scheme = "http";
};

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the whole file on each call. A file that cannot be opened gives 0, so the first send can
// be compared against a log that does not exist yet. A last line without a newline counts too.
std::size_t history_lines(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

// A dump that fails counts as not shown, so the caller just keeps polling.
bool shows_cancelled(const RequestTab& tab) {
    const auto tree = pt::dump_tree(tab.status_host);
    return tree && tree->find("Text=\"Cancelled\"") != std::string::npos;
}

// Runs the event loop until the condition holds; false after ten seconds.
template <class Condition>
bool run_until(Condition condition) {
    // The condition is tested before the deadline, so one that already holds returns true without
    // handling an event. The deadline is checked only between turns, so a long turn can overrun
    // it.
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (Clock::now() > give_up) {
            return false;
        }
        pt::process_events();
    }
    return true;
}

struct Figures {
    double badge_ms;
    double stopped_ms;
};

Figures cancel_once(const Stage& stage, const std::filesystem::path& log) {
    // Declared outside the branch so that the server lives until the function returns, after the
    // history line has been waited for.
    std::optional<StallServer> server;
    std::string url = std::string("http://") + testing_support::blocking_host + "/";
    if (stage.stall) {
        server.emplace(*stage.stall);
        url = server->url("/stalled", stage.scheme);
    }
    const SharedTab tab = current_tab();
    static_cast<void>(tab->url_box.Text(url));
    // Counted before the send, so that the line this send adds is what ends the later wait: with 3
    // lines here, the wait ends at 4.
    const std::size_t logged = history_lines(log);
    static_cast<void>(pt::press_key(tab->url_box, "Return"));
    if (!stage.stall) {
        static_cast<void>(testing_support::wait_for_blocked_lookup(std::chrono::seconds(10)));
    } else {
        // A connect stall has no accepted connection to wait for, so its condition holds at once
        // and only the pause below lets it reach the stage.
        run_until([&] { return *stage.stall == Stall::Connect || server->accepted() > 0; });
    }
    run_until([start = Clock::now()] { return since(start) > 150; });  // well inside the stage
    const auto start = Clock::now();
    static_cast<void>(pt::press_key(tab->url_box, "Escape"));
    const bool badge = run_until([&] { return shows_cancelled(*tab); });
    const double badge_ms = since(start);
    // This wait begins once the badge wait is over, yet counts from the same start. The stopped
    // figure is therefore not below the badge figure, even if the line was written first.
    const bool stopped = run_until([&] { return history_lines(log) > logged; });
    const double stopped_ms = since(start);
    if (!badge || !stopped) {
        std::fprintf(stderr, "%s: no %s\n", stage.name, badge ? "history line" : "badge");
        std::exit(1);
    }
    return {badge_ms, stopped_ms};
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number becomes 0 and is raised to 1, so the medians and maxima below have
    // at least one figure to work on.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-cancel-bench";
    std::filesystem::remove_all(folder);
    // Set before the window is created, so that the history log is written under the emptied
    // folder, where the path below looks for it.
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    pt::ensure_test_application();
    if (auto created = create_main_window(); !created) {
        std::fprintf(stderr, "window: %s\n", created.error().message.c_str());
        return 1;
    }
    pt::process_events();
    const std::filesystem::path log = folder / "Quorvel" / "history.jsonl";
    const std::vector<Stage> stages = {
        {"resolving", std::nullopt},
        {"connecting", Stall::Connect},
        {"TLS handshake", Stall::Answer, "https"},
        {"waiting for the head", Stall::Answer},
        {"receiving the body", Stall::Body},
    };
    std::printf("Escape to badge shown / to history line written, %d rounds (target <= 100 ms)\n",
                rounds);
    for (const Stage& stage : stages) {
        std::vector<double> badge;
        std::vector<double> stopped;
        for (int round = 0; round < rounds; ++round) {
            const Figures figures = cancel_once(stage, log);
            badge.push_back(figures.badge_ms);
            stopped.push_back(figures.stopped_ms);
        }
        std::printf(
            "  %-22s badge median %5.1f ms, max %5.1f ms; stopped median %5.1f ms, max "
            "%5.1f ms\n",
            stage.name, median(badge), *std::ranges::max_element(badge), median(stopped),
            *std::ranges::max_element(stopped));
    }
    // Lookups still held from the resolving rounds are let go before the window closes.
    testing_support::release_blocked_lookups();
    static_cast<void>(main_window().window.Close());
    pt::process_events();
    std::filesystem::remove_all(folder);
    return 0;
}

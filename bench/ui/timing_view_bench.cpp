// The response card's Timing view of a send with 10 hops: from the outcome handed to the tab
// until the view is laid out and painted, on the real main window offscreen (target <= 16 ms).
//
// Usage: QT_QPA_PLATFORM=offscreen quorvel_timing_view_bench [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "ui/main_window.h"
#include "ui/request_tab_page.h"
#include "ui/response_display.h"
#include "ui/response_view.h"
#include "ui/tab_registry.h"

namespace {

using namespace quorvel;
namespace pt = platform::testing;
using Clock = std::chrono::steady_clock;

// Builds a fixed outcome of nine redirects and a final 200. The numbers grow with i, so the hops
// differ from each other.
ResponseSummary ten_hops() {
    ResponseSummary response;
    response.status = 200;
    response.reason = "OK";
    response.version = "HTTP/1.1";
    response.body = "{}";
    response.size = 2;
    for (std::uint64_t i = 0; i < 10; ++i) {
        // The values are matched to the members by position, so their order has to follow
        // HopTiming. Hops 1, 4 and 7 carry "authorization", and the first of the two flags is true
        // for hop 5 alone.
        HopTiming hop{
            i < 9 ? std::uint16_t{302} : std::uint16_t{200},
            "GET",
            "https://host" + std::to_string(i) + ".example/path/" + std::to_string(i),
            100 + i,
            300 + i,
            900 + i,
            950 + i,
            4000 + 100 * i,
            4500 + 100 * i,
            i % 3 == 1 ? std::vector<std::string>{"authorization"} : std::vector<std::string>{},
            i == 5,
            false};
        // Has to come before the push_back, which moves the hop away. Summing here keeps the
        // total, and the elapsed time taken from it, in step with the hops.
        response.timing.network_us += hop.total_us;
        response.timing.hops.push_back(std::move(hop));
    }
    response.elapsed = std::chrono::microseconds(response.timing.network_us);
    return response;
}

}  // namespace

int main(int argc, char** argv) {
    // At least one round always runs, even for a text that atoi reads as 0, so the median and the
    // maximum have a value to work on.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-timing-bench";
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    pt::ensure_test_application();
    if (auto created = create_main_window(); !created) {
        std::fprintf(stderr, "window: %s\n", created.error().message.c_str());
        return 1;
    }
    static_cast<void>(main_window().window.Activate());
    pt::process_events();
    const SharedTab tab = current_tab();
    // Chosen before the first outcome is applied, so that every round fills the Timing view and
    // not the body.
    tab->shows_response_body = false;
    tab->shows_timing = true;
    // Prepared once, outside the timed part. Each round applies the same outcome again, so rounds
    // after the first replace a view that is already there.
    const ShownOutcome shown = shown_outcome(ten_hops(), "https://host0.example/path/0");
    std::vector<double> figures;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        if (Status applied = apply_send_outcome(*tab, shown); !applied) {
            std::fprintf(stderr, "apply: %s\n", applied.error().message.c_str());
            return 1;
        }
        // Inside the timed part, because layout and painting happen when the events are processed,
        // not when the outcome is applied.
        pt::process_events();
        figures.push_back(bench::ms(Clock::now() - start));
    }
    std::printf(
        "Timing view with 10 hops shown: median %.2f ms, max %.2f ms over %d rounds "
        "(target <= 16 ms)\n",
        bench::median(figures), *std::ranges::max_element(figures), rounds);
    static_cast<void>(main_window().window.Close());
    pt::process_events();
    std::filesystem::remove_all(folder);
    return 0;
}

// Choosing another environment with 20 tabs open, each with references in its URL box and a
// header value (offscreen): the change (file written, picker updated, every reference
// recoloured) to the next paint, and the recolouring alone.
//
//   quorvel_reference_recolour_bench [TABS] [ROUNDS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/timing.h"
#include "storage/environments_file.h"
#include "ui/environment_state.h"
#include "ui/main_window.h"
#include "ui/reference_colors.h"
#include "ui/request_tab_page.h"

namespace {

using quorvel::bench::median;
using quorvel::bench::ms;
namespace pt = quorvel::platform::testing;
using Clock = std::chrono::steady_clock;

// Keeps the event loop turning, so that work left by one round is finished before the next is
// timed.
void settle(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        pt::run_event_loop_turn();
    }
}

// The id is defined in Production only, while the base is in both environments and the path and
// token are global. Switching therefore changes whether {{id}} has a value, not just which value a
// name has.
quorvel::Environments sets() {
    quorvel::Environments environments;
    environments.globals = {{"path", "anything"}, {"token", "t", true, true}};
    environments.environments.push_back({"Staging", {{"base", "https://staging.test"}}});
    environments.environments.push_back(
        {"Production", {{"base", "https://production.test"}, {"id", "7"}}});
    environments.active = "Staging";
    return environments;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int tabs = argc > 1 ? std::atoi(argv[1]) : 20;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-recolour-bench";
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    // Stored before the window is created, so that the application starts with Staging active.
    if (auto stored = quorvel::store_environments(sets()); !stored) {
        std::fprintf(stderr, "%s\n", stored.error().message.c_str());
        return 1;
    }
    pt::ensure_test_application();
    if (auto created = quorvel::create_main_window(); !created) {
        std::fprintf(stderr, "%s\n", created.error().message.c_str());
        return 1;
    }
    const auto main = quorvel::main_window().window;
    static_cast<void>(main.Activate());
    for (int i = 0; i < tabs; ++i) {
        // The window's first tab is reused, so 20 tabs means 19 opened. Wrapping it in a Result
        // gives both branches one type and lets a single check cover them.
        auto tab = i == 0 ? quorvel::Result<quorvel::SharedTab>(quorvel::current_tab())
                          : quorvel::open_request_tab(std::nullopt);
        if (!tab || !*tab) {
            std::fprintf(stderr, "no tab\n");
            return 1;
        }
        // Mixes the kinds of reference: one defined by each environment, one global, one defined
        // by Production alone, and $timestamp, which none of the stored sets defines.
        static_cast<void>((*tab)->url_box.Text("{{base}}/{{path}}/{{id}}?t={{$timestamp}}"));
        auto row = (*tab)->headers_list.Children().GetAt(0);
        if (row) {
            // The value box is found by its name within the first header row. If it is not found,
            // the tab is left with the references in its URL only.
            if (auto value = row->FindNameAs<quorvel::platform::TextBox>("Value")) {
                static_cast<void>(value->Text("Bearer {{token}} {{id}}"));
            }
        }
    }
    settle(std::chrono::milliseconds(200));

    std::vector<double> to_paint;
    std::vector<double> changed;
    for (int i = 0; i < rounds; ++i) {
        bool painted = false;
        // Registered before the change, so that a paint during the change itself is not missed.
        static_cast<void>(pt::after_next_paint(main, [&] { painted = true; }));
        const auto start = Clock::now();
        // The start is Staging and even rounds choose Production, so every round changes the
        // active environment, the first included.
        static_cast<void>(quorvel::change_environments(
            [&](quorvel::Environments& e) { e.active = i % 2 == 0 ? "Production" : "Staging"; }));
        changed.push_back(ms(Clock::now() - start));
        // The wait is limited to five seconds from the start of the change. A round without a
        // paint is recorded as about 5,000 ms and the run goes on.
        while (!painted && Clock::now() - start < std::chrono::seconds(5)) {
            pt::run_event_loop_turn();
        }
        to_paint.push_back(ms(Clock::now() - start));
        settle(std::chrono::milliseconds(20));
    }
    std::vector<double> recoloured;
    std::size_t boxes = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        // No environment changes between these calls, so neither the file nor the picker is part
        // of the time. The count of the last call is the one printed.
        boxes = quorvel::recolour_references();
        recoloured.push_back(ms(Clock::now() - start));
    }
    std::printf(
        "another environment chosen with %d tabs open: the change (file written, picker and "
        "%zu boxes recoloured) median %.2f ms, to the next paint median %.2f ms; recolouring "
        "alone median %.3f ms\n",
        tabs, boxes, median(changed), median(to_paint), median(recoloured));
    static_cast<void>(main.Close());
    std::filesystem::remove_all(folder);
    return 0;
}

// The environments window with 1,000 variables (offscreen): File > Manage environments to the
// window's first paint, a key typed into a value to the repaint with the longest UI-thread stall,
// and choosing another environment in the picker with 20 tabs open.
//
//   quorvel_environments_window_bench [VARIABLES] [KEYS]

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
#include "ui/environments_window.h"
#include "ui/main_window.h"
#include "ui/menu_commands.h"
#include "ui/menu_tables.h"
#include "ui/request_tab_page.h"

namespace {

using quorvel::bench::median;
using quorvel::bench::ms;
namespace pt = quorvel::platform::testing;
using Clock = std::chrono::steady_clock;

// Runs the event loop until the condition holds, or gives up after ten seconds.
template <class Condition>
bool run_until(Condition done) {
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > give_up) {
            std::fprintf(stderr, "gave up waiting\n");
            return false;
        }
        pt::run_event_loop_turn();
    }
    return true;
}

// Turns the event loop for the whole time instead of sleeping, so that paints and queued work left
// by one step are done before the next is timed.
void settle(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        pt::run_event_loop_turn();
    }
}

// The paint callback is registered before the step runs, so a paint that the step itself causes is
// not missed. If no paint comes, run_until gives up and the result is about 10,000 ms, not an
// error.
template <class Step>
double to_first_paint(const quorvel::platform::Window& window, Step step) {
    bool painted = false;
    static_cast<void>(pt::after_next_paint(window, [&] { painted = true; }));
    const auto start = Clock::now();
    step();
    run_until([&] { return painted; });
    return ms(Clock::now() - start);
}

quorvel::Environments sets(std::size_t variables) {
    quorvel::Environments environments;
    for (std::size_t i = 0; i < variables; ++i) {
        quorvel::Variable variable{"name" + std::to_string(i), "https://host" + std::to_string(i)};
        // Every tenth variable is secret: with 1,000 variables these are name0, name10 and so on
        // to name990, 100 in all.
        variable.secret = i % 10 == 0;
        environments.globals.push_back(variable);
    }
    // Both environments define the same name with different values, so choosing the other one
    // changes what it stands for.
    environments.environments.push_back({"Staging", {{"host", "staging"}}});
    environments.environments.push_back({"Production", {{"host", "production"}}});
    return environments;
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering makes each result appear as soon as its line is printed, even when the output
    // goes to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::size_t variables = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000;
    const int keys = argc > 2 ? std::atoi(argv[2]) : 40;
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-environments-bench";
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    // The variables are stored after the folders are redirected and before the window is created,
    // so that the application starts with them.
    if (auto stored = quorvel::store_environments(sets(variables)); !stored) {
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
    settle(std::chrono::milliseconds(200));

    std::vector<double> opened;
    std::vector<double> all_built;
    std::chrono::nanoseconds open_stall{};
    for (int round = 0; round < 5; ++round) {
        bool painted = false;
        // Started before the command, so that building the window counts towards the longest gap.
        // Each round has its own heartbeat, and open_stall keeps the largest gap of the five
        // rounds.
        const pt::Heartbeat heartbeat(std::chrono::milliseconds(2));
        const auto start = Clock::now();
        static_cast<void>(quorvel::run_menu_command(
            std::to_underlying(quorvel::MenuCommand::ManageEnvironments)));
        // The view is fetched again in each round, after the command, because the earlier window
        // was closed. The paint can only be watched from here on, but the clock started before the
        // command.
        const auto* view = quorvel::environments_window_view();
        static_cast<void>(pt::after_next_paint(view->window, [&] { painted = true; }));
        run_until([&] { return painted; });
        opened.push_back(ms(Clock::now() - start));
        // The rows after the first batch are built on the next turns of the event loop.
        run_until([&] { return quorvel::environments_window_built_rows() == variables; });
        // Counted from the same start as the first paint, so this figure includes the time to that
        // paint and is not the time for the remaining rows alone.
        all_built.push_back(ms(Clock::now() - start));
        open_stall = std::max(open_stall, heartbeat.longest_gap());
        // The fifth window stays open, because the typing below needs it.
        if (round < 4) {
            static_cast<void>(view->window.Close());
            settle(std::chrono::milliseconds(50));
        }
    }
    std::printf(
        "Manage environments with %zu variables to the window's first paint: median %.1f ms; "
        "every row built after %.0f ms; longest UI-thread stall meanwhile %.1f ms\n",
        variables, median(opened), median(all_built), ms(open_stall));

    const auto* view = quorvel::environments_window_view();
    // The path follows the window's layout: the first child of rows_host is the panel, its first
    // child the first batch, child 5 of that the sixth row, and child 2 of the row the value box.
    // A change to the nesting or column order there must be matched here.
    auto panel = view->rows_host.Children().GetAt(0)->As<quorvel::platform::StackPanel>();
    // A row in view (of the first batch), so that each key repaints.
    auto batch = panel->Children().GetAt(0)->As<quorvel::platform::StackPanel>();
    auto row = batch->Children().GetAt(5)->As<quorvel::platform::Grid>();
    auto value = row->Children().GetAt(2)->As<quorvel::platform::PasswordBox>();
    std::vector<double> typed;
    std::chrono::nanoseconds longest{};
    {
        // The block ends the heartbeat before the results are sorted and printed, so only the
        // typing is watched.
        const pt::Heartbeat heartbeat(std::chrono::milliseconds(2));
        for (int i = 0; i < keys; ++i) {
            // Every fourth key is a Backspace, so both inserting and deleting are timed while the
            // value grows slowly: 40 keys are 30 letters and 10 Backspaces.
            typed.push_back(to_first_paint(view->window, [&] {
                static_cast<void>(i % 4 == 3 ? pt::press_key(*value, "Backspace")
                                             : pt::type_text(*value, "x"));
            }));
        }
        longest = heartbeat.longest_gap();
    }
    std::ranges::sort(typed);
    // With KEYS given as 0 nothing was typed. A single 0 keeps the middle and last elements read
    // below valid.
    if (typed.empty()) {
        typed.push_back(0);
    }
    // The figures are sorted, so the last is the worst. With an even count the upper of the two
    // middle ones is taken: index 20 of 40.
    std::printf(
        "a key typed into a value to the repaint: median %.2f ms, worst %.2f ms; longest "
        "UI-thread stall %.2f ms (%d keys)\n",
        typed[typed.size() / 2], typed.back(), ms(longest), keys);
    static_cast<void>(view->window.Close());
    settle(std::chrono::milliseconds(50));

    // Counts from 1 because the window already has a tab, so 19 more make 20.
    for (int i = 1; i < 20; ++i) {
        static_cast<void>(quorvel::open_request_tab(std::nullopt));
    }
    settle(std::chrono::milliseconds(100));
    std::vector<double> switched;
    for (int i = 0; i < 10; ++i) {
        const auto start = Clock::now();
        // The two names alternate, so each call after the first moves away from the environment
        // chosen just before it and has real work to do.
        static_cast<void>(quorvel::change_environments(
            [&](quorvel::Environments& e) { e.active = i % 2 == 0 ? "Staging" : "Production"; }));
        // The clock stops when the call returns. Repainting is left to the settle that follows and
        // is not part of this figure.
        switched.push_back(ms(Clock::now() - start));
        settle(std::chrono::milliseconds(20));
    }
    std::printf(
        "choosing another environment with 20 tabs open (the file written, the picker "
        "updated): median %.2f ms\n",
        median(switched));
    static_cast<void>(main.Close());
    std::filesystem::remove_all(folder);
    return 0;
}

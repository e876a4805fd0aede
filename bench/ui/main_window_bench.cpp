// Speed of the main window on a real display (run under Xvfb): process start to the first
// paint, idle memory, a new tab to its first paint, and a 50 MiB JSON response from a local
// server (plain and gzip-encoded) to its badge and body on screen, with the longest UI-thread stall
// and peak memory.
//
//   quorvel_main_window_bench startup ROUNDS   start-up, each round a fresh process
//   quorvel_main_window_bench session FILE     new tabs, then sending FILE as the response,
//                                              plain and gzip-encoded
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "event_loop_waits.h"
#include "platform/application_start.h"
#include "platform/testing.h"
#include "platform/timing.h"
#include "server_process.h"
#include "storage/data_folder.h"
#include "ui/main_window.h"
#include "ui/tab_registry.h"

// posix_spawn takes the child's environment as an argument. Passing this one hands on the
// LOCALAPPDATA that startup has just set.
extern char** environ;

namespace {

using quorvel::bench::median;
using quorvel::bench::memory_mb;
using quorvel::bench::monotonic_ns;
using quorvel::bench::ms;
using quorvel::bench::reset_peak_memory;
using quorvel::bench::run_until;
using quorvel::bench::settle;

namespace pt = quorvel::platform::testing;
using Clock = std::chrono::steady_clock;

// Any failure ends the process, so callers need no check of their own. They keep the returned
// application in a local variable while they use the window.
std::unique_ptr<quorvel::platform::Application> start_window(int& argc, char** argv) {
    quorvel::migrate_legacy_folder();
    auto application = quorvel::platform::start_application(argc, argv);
    if (!application) {
        std::fprintf(stderr, "start: %s\n", application.error().message.c_str());
        std::exit(1);
    }
    if (auto created = quorvel::create_main_window(); !created) {
        std::fprintf(stderr, "window: %s\n", created.error().message.c_str());
        std::exit(1);
    }
    return std::move(*application);
}

// One round of start-up in a fresh process: prints the clock at the first paint and the
// resident memory a second later.
int first_paint_child(int argc, char** argv) {
    auto application = start_window(argc, argv);
    bool painted = false;
    static_cast<void>(pt::after_next_paint(quorvel::main_window().window, [&] {
        // An absolute clock reading, not a duration, because the start was taken in the parent
        // process; startup does the subtraction.
        std::printf("%lld\n", static_cast<long long>(monotonic_ns()));
        painted = true;
    }));
    run_until([&] { return painted; });
    settle(std::chrono::milliseconds(1000));
    std::printf("%.1f\n", memory_mb("VmRSS"));
    // _Exit does not flush stdio, and standard output is a fully buffered pipe here. Without this
    // flush the parent would read no figures.
    std::fflush(stdout);
    std::_Exit(0);
}

// Each round runs this same program again in first-paint mode with its standard output on a pipe,
// then reads two numbers from it: the clock at the first paint and the resident memory.
int startup(const char* self, int rounds) {
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-startup-bench";
    std::vector<double> paint_ms;
    std::vector<double> rss_mb;
    for (int round = 0; round < rounds; ++round) {
        // Emptied in every round, so that no start finds data left by the one before.
        std::filesystem::remove_all(folder);
        setenv("LOCALAPPDATA", folder.c_str(), 1);
        int out[2];
        if (pipe(out) != 0) {
            return 1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child only writes, so it drops its copy of the read end.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // The argument list takes pointers to non-const characters, so the mode is a local array
        // and not a literal.
        char mode[] = "first-paint";
        char* child_argv[] = {const_cast<char*>(self), mode, nullptr};
        // Read just before the spawn, so that creating the process and loading the program are
        // part of the figure.
        const std::int64_t started = monotonic_ns();
        pid_t pid = 0;
        if (posix_spawn(&pid, self, &actions, nullptr, child_argv, environ) != 0) {
            return 1;
        }
        // The parent must close its own copy of the write end. While it is open, read does not
        // report the end of the output and the loop below would hang.
        close(out[1]);
        std::string text;
        char buffer[256];
        // The text may arrive in several pieces, so it is collected until the child has closed its
        // end by exiting.
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
        int status = 0;
        // Collects the ended child so that no zombie is left. The status is not looked at: a child
        // that failed to start its window printed no figures, which the check below catches.
        waitpid(pid, &status, 0);
        long long painted = 0;
        double rss = 0;
        // The scan skips the newline between the numbers, so both lines are read by one format.
        // Fewer than two numbers ends the whole run.
        if (std::sscanf(text.c_str(), "%lld %lf", &painted, &rss) != 2) {
            std::fprintf(stderr, "round %d: no figures (%s)\n", round, text.c_str());
            return 1;
        }
        // Nanoseconds to milliseconds: a difference of 250,000,000 becomes 250.
        paint_ms.push_back(static_cast<double>(painted - started) / 1e6);
        rss_mb.push_back(rss);
    }
    std::filesystem::remove_all(folder);
    std::printf(
        "process start to first paint of the main window: median %.1f ms, best %.1f ms "
        "(%d starts)\n",
        median(paint_ms), *std::ranges::min_element(paint_ms), rounds);
    std::printf("resident memory of the idle main window: median %.1f MB\n", median(rss_mb));
    return 0;
}

// The tabs stay open from round to round, so later rounds add a tab to a fuller window. They are
// closed together at the end, as many as were opened.
void new_tabs(int rounds) {
    const auto window = quorvel::main_window().window;
    std::vector<double> times;
    std::vector<double> built;
    for (int round = 0; round < rounds; ++round) {
        bool painted = false;
        static_cast<void>(pt::after_next_paint(window, [&] { painted = true; }));
        const auto start = Clock::now();
        static_cast<void>(pt::press_window_key(window, "Ctrl+T"));
        // Taken when the key press returns, before waiting for the paint; the other figure uses
        // the same start and so contains this one.
        built.push_back(ms(Clock::now() - start));
        run_until([&] { return painted; });
        times.push_back(ms(Clock::now() - start));
        settle(std::chrono::milliseconds(20));
    }
    std::printf(
        "Ctrl+T to the new tab's first paint: median %.1f ms, worst %.1f ms (%d tabs); "
        "built and selected in a median %.1f ms\n",
        median(times), *std::ranges::max_element(times), rounds, median(built));
    for (int round = 0; round < rounds; ++round) {
        static_cast<void>(pt::press_window_key(window, "Ctrl+W"));
    }
    settle(std::chrono::milliseconds(100));
}

// Both conditions must hold, and a name that cannot be read counts as not shown. large_send uses
// this to pick out the paint that ends its timing.
bool shows_result(const quorvel::RequestTab& tab) {
    return tab.send_button.AutomationName().value_or("") == "Send" &&
           tab.response_placeholder.Visibility() == quorvel::platform::Visibility::Collapsed;
}

// One server process serves every round of a call and lives until the function returns. Port 0
// means that it did not start.
void large_send(const char* file, const char* target, const char* label, int rounds) {
    const quorvel::testing_support::ServerProcess server({quorvel::testing_support::system_python,
                                                          QUORVEL_TEST_SERVERS_DIR "/raw_server.py",
                                                          "--file", file});
    if (server.port() == 0) {
        std::fprintf(stderr, "server: %s\n", server.error().c_str());
        std::exit(1);
    }
    const auto window = quorvel::main_window().window;
    for (int round = 0; round < rounds; ++round) {
        static_cast<void>(pt::press_window_key(window, "Ctrl+T"));
        settle(std::chrono::milliseconds(200));
        const quorvel::SharedTab tab = quorvel::current_tab();
        static_cast<void>(tab->url_box.Text(server.url(target)));
        // The peak is a high-water mark of the process. Without the reset, a round would report at
        // least the peak of the rounds before it.
        reset_peak_memory();
        const quorvel::platform::testing::Heartbeat heartbeat(std::chrono::milliseconds(5));
        // Lets the heartbeat run for a while before the send, so that it is already beating when
        // the work begins.
        settle(std::chrono::milliseconds(50));
        const auto start = Clock::now();
        bool painted = false;
        // The extra condition makes paints without the finished result not count, so the time runs
        // to the one that shows it.
        static_cast<void>(pt::after_next_paint(
            window, [&] { painted = true; }, [&] { return shows_result(*tab); }));
        static_cast<void>(pt::press_key(tab->url_box, "Return"));
        run_until([&] { return painted; });
        const double shown = ms(Clock::now() - start);
        // The send time is already fixed. The pause keeps the heartbeat and the peak memory
        // covering work that continues just after the paint.
        settle(std::chrono::milliseconds(100));
        std::printf(
            "50 MiB JSON%s send to badge and body shown: %.0f ms; longest UI stall %.1f ms; "
            "peak memory %.0f MB\n",
            label, shown, ms(heartbeat.longest_gap()), memory_mb("VmHWM"));
        static_cast<void>(pt::press_window_key(window, "Ctrl+W"));
        settle(std::chrono::milliseconds(300));
    }
}

int session(int argc, char** argv, const char* file) {
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-session-bench";
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    // The toolkit is told of the program name only, so it does not take the mode and the file for
    // arguments of its own. It must be a variable, because start_window takes a reference.
    int toolkit_argc = 1;
    auto application = start_window(toolkit_argc, argv);
    static_cast<void>(argc);
    settle(std::chrono::milliseconds(500));
    new_tabs(20);
    large_send(file, "/file", "", 3);
    large_send(file, "/file?gzip=1", " (gzip-encoded)", 3);
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // Not in the usage text: this is the mode that startup gives to the processes it spawns.
    if (mode == "first-paint") {
        int toolkit_argc = 1;
        return first_paint_child(toolkit_argc, argv);
    }
    if (mode == "startup" && argc == 3) {
        // The link names the running program itself, so the spawn does not depend on how or from
        // which directory it was called.
        return startup("/proc/self/exe", std::atoi(argv[2]));
    }
    if (mode == "session" && argc == 3) {
        return session(argc, argv, argv[2]);
    }
    std::fputs("usage: quorvel_main_window_bench startup ROUNDS | session FILE\n", stderr);
    return 2;
}

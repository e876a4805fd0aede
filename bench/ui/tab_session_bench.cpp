// Speed of the tab conveniences on a real display (run under Xvfb):
//
//   quorvel_tab_session_bench restore ROUNDS   process start to the first paint of the main
//                                              window without a session and with 50 saved tabs
//                                              (each round a fresh process), then until every
//                                              tab is open, with the longest UI-thread stall
//   quorvel_tab_session_bench ctrl-enter ROUNDS  Ctrl+Enter in the body box to the paint of
//                                              the tab's busy look
#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "event_loop_waits.h"
#include "platform/application_start.h"
#include "platform/testing.h"
#include "platform/timing.h"
#include "storage/data_folder.h"
#include "storage/session_file.h"
#include "ui/main_window.h"
#include "ui/session_keeper.h"
#include "ui/tab_registry.h"

// POSIX leaves this declaration to the program. start_once hands it to the child, which thereby
// gets the LOCALAPPDATA set just before.
extern char** environ;

namespace {

using quorvel::bench::median;
using quorvel::bench::monotonic_ns;
using quorvel::bench::ms;
using quorvel::bench::run_until;
using quorvel::bench::settle;

namespace pt = quorvel::platform::testing;
using Clock = std::chrono::steady_clock;

// Used both to write the session and in the printed text, so the two agree.
constexpr std::size_t saved_tabs = 50;

// Starts the toolkit first and then the main window. Either failure ends the process, so a caller
// needs no check, but it must hold on to the returned application for as long as it uses the
// window.
std::unique_ptr<quorvel::platform::Application> start_window(int& argc, char** argv) {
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

// Tabs as a day's work leaves them: a URL with a query, a few headers, a bearer token, a small
// JSON body, pages chosen.
quorvel::Session day_of_tabs() {
    quorvel::Session session;
    for (std::size_t i = 0; i < saved_tabs; ++i) {
        quorvel::SessionTab tab;
        tab.request.method = i % 3 == 0 ? "POST" : "GET";
        tab.request.url = "https://api" + std::to_string(i % 5) + ".example.test/v1/items/" +
                          std::to_string(i) + "?page=" + std::to_string(i % 7) + "&sort=name";
        tab.request.params = {{"page", std::to_string(i % 7), true}, {"sort", "name", true}};
        tab.request.headers = {{"Accept", "application/json", true},
                               {"X-Request-Id", "bench-" + std::to_string(i), true},
                               {"X-Debug", "1", false}};
        tab.request.auth.kind = quorvel::AuthKind::Bearer;
        tab.request.auth.token = "bench-token-" + std::to_string(i);
        tab.request.body_type = "JSON";
        tab.request.body = "{\n  \"name\": \"item " + std::to_string(i) +
                           "\",\n  \"tags\": [\"a\", \"b\"],\n  \"count\": " + std::to_string(i) +
                           "\n}";
        tab.request_page = i % 2 == 0 ? "Body" : "Headers";
        // True for 13 of the 50 tabs: 0, 4 and so on up to 48.
        tab.untouched = i % 4 == 0;
        session.tabs.push_back(std::move(tab));
    }
    // Selects tab 25, in the middle, so that the selected tab is neither the first nor the last to
    // be restored.
    session.selected = saved_tabs / 2;
    return session;
}

// One start in a fresh process: prints the clock at the first paint, the milliseconds until
// every saved tab was open, and the longest UI-thread stall until then.
int first_paint_child(int argc, char** argv) {
    auto application = start_window(argc, argv);
    // Begins after the window has been created, so that step is not part of the reported stall.
    const pt::Heartbeat heartbeat(std::chrono::milliseconds(2));
    bool painted = false;
    std::int64_t painted_at = 0;
    static_cast<void>(pt::after_next_paint(quorvel::main_window().window, [&] {
        // The clock is read inside the callback. Reading it after run_until would add the rest of
        // that event loop turn.
        painted_at = monotonic_ns();
        painted = true;
    }));
    run_until([&] { return painted; });
    // Tabs may still be opening after the first paint. Without a session to restore the condition
    // can hold at once, and all_open then stays close to zero.
    run_until([] { return !quorvel::restoring_session(); });
    const double all_open = static_cast<double>(monotonic_ns() - painted_at) / 1e6;
    // The parent reads this line back with sscanf, so the four fields and their order must match
    // the format in start_once.
    std::printf("%lld %.1f %.1f %zu\n", static_cast<long long>(painted_at), all_open,
                ms(heartbeat.longest_gap()), quorvel::tabs_in_order().size());
    // _Exit does not flush stdio, so without this call the line could be lost in the buffer. It
    // also skips destructors and exit handlers, which keeps the shutdown of the window out of the
    // run.
    std::fflush(stdout);
    std::_Exit(0);
}

// What one child reported. first_paint_ms is worked out by the parent, which knows when it started
// the child; the other three come straight from the child's line.
struct StartFigures {
    double first_paint_ms = 0;
    double all_open_ms = 0;
    double longest_stall_ms = 0;
    std::size_t tabs = 0;
};

// Prepares the data folder, starts this program again in its "first-paint" mode and reads the
// figures from its standard output. The folder is emptied each time, so nothing left by the
// previous child can change the next start.
StartFigures start_once(const char* self, const std::filesystem::path& folder, bool with_tabs) {
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    if (with_tabs) {
        // Saved after LOCALAPPDATA is set, so the session goes to the folder in which the child
        // will look for it.
        if (auto saved = quorvel::save_session(day_of_tabs()); !saved) {
            std::fprintf(stderr, "session: %s\n", saved.error().message.c_str());
            std::exit(1);
        }
    }
    int out[2];
    if (pipe(out) != 0) {
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe. Its copy of the read end is
    // closed, since only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char mode[] = "first-paint";
    char* child_argv[] = {const_cast<char*>(self), mode, nullptr};
    // Read as late as possible before the spawn, so that saving the session and setting up the
    // pipe are not counted as start time.
    const std::int64_t started = monotonic_ns();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, child_argv, environ) != 0) {
        std::exit(1);
    }
    // The parent must give up its own write end, or the read below would never see the end of the
    // data and would wait forever.
    close(out[1]);
    std::string text;
    char buffer[256];
    // Collects the output until the child's end of the pipe closes, as it does when the child
    // exits. One read may return only part of the line.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    // Collects the ended child, so none is left as a zombie between rounds. Success is judged by
    // the figures it printed, not by this status.
    waitpid(pid, &status, 0);
    long long painted = 0;
    StartFigures figures;
    // All four values have to be read. A child that ended early leaves an empty or partial text,
    // and the bench stops instead of counting zeros.
    if (std::sscanf(text.c_str(), "%lld %lf %lf %zu", &painted, &figures.all_open_ms,
                    &figures.longest_stall_ms, &figures.tabs) != 4) {
        std::fprintf(stderr, "no figures (%s)\n", text.c_str());
        std::exit(1);
    }
    // Both processes read the same monotonic clock, so the difference is meaningful. A start at
    // 1,000,000,000 ns and a paint at 1,250,000,000 ns give 250 ms.
    figures.first_paint_ms = static_cast<double>(painted - started) / 1e6;
    return figures;
}

// Each round makes one start without a session and one with it. Taking turns spreads slow changes
// in the machine's load over both series.
int restore(const char* self, int rounds) {
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-restore-bench";
    std::vector<double> plain;
    std::vector<double> restored;
    std::vector<double> all_open;
    std::vector<double> stalls;
    std::size_t tabs = 0;
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(start_once(self, folder, false).first_paint_ms);
        const StartFigures with = start_once(self, folder, true);
        restored.push_back(with.first_paint_ms);
        all_open.push_back(with.all_open_ms);
        stalls.push_back(with.longest_stall_ms);
        tabs = with.tabs;
    }
    std::filesystem::remove_all(folder);
    // The extra cost is the difference of the two medians, not the median of the differences per
    // round.
    std::printf(
        "process start to first paint: median %.1f ms without a session, %.1f ms with %zu saved "
        "tabs (%.1f ms more; %d starts each)\n",
        median(plain), median(restored), saved_tabs, median(restored) - median(plain), rounds);
    std::printf(
        "first paint to all %zu tabs open: median %.0f ms; longest UI-thread stall meanwhile: "
        "median %.1f ms, worst %.1f ms\n",
        tabs, median(all_open), median(stalls), *std::ranges::max_element(stalls));
    return 0;
}

// A local port that takes connections and never answers, so that a send stays busy.
int silent_port(int& listener) {
    // Nothing ever calls accept: the kernel completes the connections and queues them, so a client
    // connects and then waits for an answer. The caller gets the socket through listener and has
    // to keep it open while sends are running.
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Only this machine can connect. The port is left at 0, which makes the system choose a free
    // one; getsockname then tells which.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("listen");
        std::exit(1);
    }
    return ntohs(address.sin_port);
}

// Sets up one tab with a URL on the silent port, then measures each press of Ctrl+Enter twice:
// until the key call returns and until the busy look is painted.
int ctrl_enter(int argc, char** argv, int rounds) {
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-ctrl-enter-bench";
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    int listener = -1;
    const int port = silent_port(listener);
    // The toolkit is given the program name only, so it does not see the bench's own mode and
    // round count.
    int toolkit_argc = 1;
    auto application = start_window(toolkit_argc, argv);
    static_cast<void>(argc);
    settle(std::chrono::milliseconds(500));
    const auto window = quorvel::main_window().window;
    const quorvel::SharedTab tab = quorvel::current_tab();
    static_cast<void>(tab->url_box.Text("http://127.0.0.1:" + std::to_string(port) + "/"));
    static_cast<void>(tab->body_box.Text("{\n  \"name\": \"value\"\n}"));
    // The Body page, where the body box is.
    auto pages = tab->tab_item.Content()->FindNameAs<quorvel::platform::SelectorBar>("RequestTabs");
    auto body_page =
        pages ? pages->Items().GetAt(2) : quorvel::Result<quorvel::platform::SelectorBarItem>{};
    // The call selects the page as well as testing for success; the body box has to be on the
    // visible page before keys are sent to it.
    if (!body_page || !body_page->IsSelected(true)) {
        std::fputs("no Body page\n", stderr);
        return 1;
    }
    settle(std::chrono::milliseconds(200));
    std::vector<double> to_paint;
    std::vector<double> handled;
    for (int round = 0; round < rounds; ++round) {
        bool painted = false;
        // The second function tells whether a send is running, so that a paint from before the
        // send does not pass for the busy look.
        static_cast<void>(pt::after_next_paint(
            window, [&] { painted = true; }, [&] { return tab->current_send != 0; }));
        const auto start = Clock::now();
        if (!pt::press_key(tab->body_box, "Ctrl+Return")) {
            std::fputs("the body box takes no key\n", stderr);
            return 1;
        }
        // Taken before the event loop turns again, so it shows the handling of the key apart from
        // the wait for the paint.
        handled.push_back(ms(Clock::now() - start));
        run_until([&] { return painted; });
        to_paint.push_back(ms(Clock::now() - start));
        if (tab->current_send == 0) {
            std::fputs("the send did not start\n", stderr);
            return 1;
        }
        // Ends the send, so that the next round starts from an idle tab; the pause lets that take
        // effect before the clock starts again.
        static_cast<void>(pt::press_key(tab->body_box, "Escape"));
        settle(std::chrono::milliseconds(50));
    }
    std::printf(
        "Ctrl+Enter in the body box to the busy look painted: median %.1f ms, worst %.1f ms "
        "(%d presses); the key handled in a median %.1f ms\n",
        median(to_paint), *std::ranges::max_element(to_paint), rounds, median(handled));
    close(listener);
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // The mode in which start_once starts this program. It is left out of the usage text because
    // its output is meant for the parent.
    if (mode == "first-paint") {
        int toolkit_argc = 1;
        return first_paint_child(toolkit_argc, argv);
    }
    if (mode == "restore" && argc == 3) {
        // The link leads to the running program itself, so the child is the same binary whatever
        // path or working directory was used to start the bench.
        return restore("/proc/self/exe", std::atoi(argv[2]));
    }
    if (mode == "ctrl-enter" && argc == 3) {
        return ctrl_enter(argc, argv, std::atoi(argv[2]));
    }
    std::fputs("usage: quorvel_tab_session_bench restore ROUNDS | ctrl-enter ROUNDS\n", stderr);
    return 2;
}

// Loading large stored requests into a shown request tab (offscreen): many parameter rows, and
// a long one-line body to its first paint, keys typed into it, and the memory it takes.
//
//   quorvel_tab_loading_bench [ROWS...] [--body-mb=N] [--keys=N]
// ROWS are the row counts to load (default 2000 5000 20000); 0 skips the rows.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_figures.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/timing.h"
#include "ui/main_window.h"
#include "ui/tab_loading.h"
#include "ui/tab_registry.h"

namespace {

using quorvel::bench::memory_mb;
using quorvel::bench::ms;
using quorvel::bench::reset_peak_memory;

namespace pt = quorvel::platform::testing;
using Clock = std::chrono::steady_clock;

// Turns the event loop until the condition holds. The condition is tested first, so one that is
// already true costs no turn. There is no time limit, so it must be something the event loop will
// bring about.
template <class Condition>
void run_until(Condition done) {
    while (!done()) {
        pt::run_event_loop_turn();
    }
}

// Waits while the event loop keeps running, which a plain sleep would not allow, so late work
// finishes before the next measurement. It can overrun by the length of the last turn.
void settle(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        pt::run_event_loop_turn();
    }
}

// The common base of the loaded requests, with no parameters and no body text. Loaded as it is, it
// serves to empty the tab again.
quorvel::HistoryEntry empty_entry() {
    quorvel::HistoryEntry entry;
    entry.timestamp = 1700000000;
    entry.method = "POST";
    entry.url = "https://api.test/v1/items";
    entry.body_type = "JSON";
    return entry;
}

// Runs `step`, then the event loop until the window has painted; the time of both.
template <class Step>
double to_first_paint(const quorvel::platform::Window& window, Step step) {
    // The callback writes to this local by reference, which works because run_until returns only
    // after it has run. It is registered before the step, so a paint that the step itself causes
    // is not missed.
    bool painted = false;
    static_cast<void>(pt::after_next_paint(window, [&] { painted = true; }));
    const auto start = Clock::now();
    step();
    run_until([&] { return painted; });
    return ms(Clock::now() - start);
}

// Brings the page to be measured to the front: 0 before the parameter rows, 2 before the body. The
// events are processed here, so the switch does not count towards the load that follows.
void show_request_page(const quorvel::RequestTab& tab, std::uint32_t index) {
    auto bar = tab.body_box.FindNameAs<quorvel::platform::SelectorBar>("RequestTabs");
    if (bar) {
        if (auto item = bar->Items().GetAt(index)) {
            static_cast<void>(pt::click(*item));
        }
    }
    pt::process_events();
}

// Loads one request with count parameters and takes three figures from it: the first paint, the
// moment the list holds all rows, and the longest stall until then. The entry is built before the
// clock starts.
void rows(const quorvel::platform::Window& window, std::size_t count) {
    const quorvel::SharedTab tab = quorvel::current_tab();
    show_request_page(*tab, 0);
    quorvel::HistoryEntry entry = empty_entry();
    for (std::size_t i = 0; i < count; ++i) {
        entry.params.push_back({"name" + std::to_string(i), "value " + std::to_string(i), true});
    }
    const auto start = Clock::now();
    std::chrono::nanoseconds longest{};
    double shown = 0;
    {
        // The inner scope limits the heartbeat to the load. Its longest gap is read before it
        // ends, and the clearing further down does not affect it.
        const pt::Heartbeat heartbeat(std::chrono::milliseconds(5));
        shown = to_first_paint(window,
                               [&] { static_cast<void>(quorvel::load_request_into_tab(entry)); });
        // The rows after the first ones are built on the next turns of the event loop.
        run_until([&] { return tab->params_list.Children().Size().value_or(0) >= count; });
        longest = heartbeat.longest_gap();
    }
    // Counted from the same start as the load, so it includes the time to the first paint.
    const double built = ms(Clock::now() - start);
    std::printf(
        "%zu parameter rows loaded to the first paint: %.1f ms; all built after %.0f ms, "
        "the longest UI-thread stall %.1f ms\n",
        count, shown, built, std::chrono::duration<double, std::milli>(longest).count());
    // Loading an empty request over the full one measures how long it takes to get rid of the
    // rows.
    const double cleared = to_first_paint(
        window, [&] { static_cast<void>(quorvel::load_request_into_tab(empty_entry())); });
    std::printf("  replaced by an empty request: %.1f ms\n", cleared);
    // Gives remaining work time to finish, so it does not fall into the next row count.
    settle(std::chrono::milliseconds(50));
}

void body(const quorvel::platform::Window& window, std::size_t megabytes, int keys) {
    const quorvel::SharedTab tab = quorvel::current_tab();
    show_request_page(*tab, 2);
    quorvel::HistoryEntry entry = empty_entry();
    // One line of JSON, as a minified document is stored.
    entry.body.reserve(megabytes << 20);
    // Gives a single array such as [{"id":0,"name":"item"},0]. Each object ends in a comma, and
    // the closing 0 makes the last comma valid.
    entry.body.push_back('[');
    // The margin of 40 leaves room for one more object and the closing "0]". An object takes 22
    // characters plus the digits of its number, 28 for a six-digit one, so the text stays within
    // the reserved size and is not reallocated.
    for (std::size_t i = 0; entry.body.size() + 40 < (megabytes << 20); ++i) {
        entry.body.append("{\"id\":").append(std::to_string(i)).append(",\"name\":\"item\"},");
    }
    entry.body += "0]";
    const double bytes_mb = static_cast<double>(entry.body.size()) / (1 << 20);
    settle(std::chrono::milliseconds(50));
    // Taken after the entry is built, so the bench's own copy of the body is not counted as a cost
    // of the load.
    const double before = memory_mb("VmRSS");
    // Without this, VmHWM could still hold a higher peak from the parameter rows or from building
    // the entry.
    reset_peak_memory();
    const double shown =
        to_first_paint(window, [&] { static_cast<void>(quorvel::load_request_into_tab(entry)); });
    const double peak = memory_mb("VmHWM") - before;
    std::printf(
        "%.1f MB one-line body loaded to the first paint: %.1f ms; peak memory +%.0f MB "
        "(%.2f x the body)\n",
        bytes_mb, shown, peak, peak / bytes_mb);

    // Keys at the start of the line (the most text moves behind the caret), then at its end.
    std::vector<double> times;
    static_cast<void>(pt::press_key(tab->body_box, "Ctrl+Home"));
    settle(std::chrono::milliseconds(20));
    // The first half of the keys goes to the start of the line, the second half to its end. With
    // 40 keys the caret jumps at i = 20; the jump and its pause are outside the timed part.
    for (int i = 0; i < keys; ++i) {
        if (i == keys / 2) {
            static_cast<void>(pt::press_key(tab->body_box, "Ctrl+End"));
            settle(std::chrono::milliseconds(20));
        }
        // Three letters, then one Backspace, so deleting is measured as well. The text grows by
        // two characters every four keys.
        const char* key = i % 4 == 3 ? "Backspace" : "x";
        times.push_back(to_first_paint(window, [&] {
            // A one-character string has its terminator at index 1 and is typed as text;
            // "Backspace" is longer and is sent as a named key.
            static_cast<void>(key[1] == 0 ? pt::type_text(tab->body_box, key)
                                          : pt::press_key(tab->body_box, key));
        }));
    }
    std::ranges::sort(times);
    // With no keys there is nothing to take a median from. The sort above puts the median in the
    // middle and the worst time last.
    if (!times.empty()) {
        std::printf("a key typed into it to the repaint: median %.2f ms, worst %.2f ms (%d keys)\n",
                    times[times.size() / 2], times.back(), keys);
    }
    // The peak was not reset after the load, so this figure covers load and typing together and
    // cannot be below the first one.
    std::printf("peak memory since the load +%.0f MB (%.2f x the body)\n",
                memory_mb("VmHWM") - before, (memory_mb("VmHWM") - before) / bytes_mb);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
    std::vector<std::size_t> row_counts;
    std::size_t body_mb = 20;
    int keys = 40;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--body-mb=")) {
            body_mb = std::strtoul(argv[i] + 10, nullptr, 10);
        } else if (arg.starts_with("--keys=")) {
            keys = std::atoi(argv[i] + 7);
        } else {
            // Anything that is not one of the two options is read as a row count. A lone 0 still
            // fills the list, which keeps the defaults away, and is then passed over in the loop
            // below.
            row_counts.push_back(std::strtoul(argv[i], nullptr, 10));
        }
    }
    if (row_counts.empty()) {
        row_counts = {2000, 5000, 20000};
    }
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-tab-loading-bench";
    std::filesystem::remove_all(folder);
    // Set before the application and the window are created, so they start with an empty scratch
    // folder instead of the user's own data.
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    pt::ensure_test_application();
    if (auto created = quorvel::create_main_window(); !created) {
        std::fprintf(stderr, "%s\n", created.error().message.c_str());
        return 1;
    }
    const auto window = quorvel::main_window().window;
    static_cast<void>(window.Activate());
    // Lets the work of starting up finish before the first figure.
    settle(std::chrono::milliseconds(200));
    for (const std::size_t count : row_counts) {
        if (count > 0) {
            rows(window, count);
        }
    }
    if (body_mb > 0) {
        body(window, body_mb, keys);
    }
    static_cast<void>(window.Close());
    std::filesystem::remove_all(folder);
    return 0;
}

// Speed of the history window on a real display (run under Xvfb) over a long history log: the
// History button to the first paint of the window's frame and to the first paint of the window
// filled once its worker has read the log (with the longest the UI thread was busy meanwhile),
// one keystroke in the search box to
// the list, summary and button updated (500 rows) and painted, and the memory the open window
// holds beside the size of the log.
//
//   quorvel_history_window_bench FILE [ROUNDS]
// FILE is a history log such as gen_history.py writes; the bench's data folder links to it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "history_window/history_window.h"
#include "history_window/history_window_state.h"
#include "history_window/search_index.h"
#include "platform/application_start.h"
#include "platform/testing.h"
#include "platform/timing.h"
#include "storage/history_log.h"
#include "storage/history_reader.h"
#include "ui/main_window.h"
#include "ui/tab_registry.h"

namespace {

using quorvel::bench::median;
using quorvel::bench::memory_bytes;
using quorvel::bench::ms;

namespace pt = quorvel::platform::testing;
using Clock = std::chrono::steady_clock;

void run_until(const std::function<bool()>& done) {
    while (!done()) {
        pt::run_event_loop_turn();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void settle(std::chrono::milliseconds how_long) {
    const auto until = Clock::now() + how_long;
    run_until([&] { return Clock::now() >= until; });
}

// The time from now until the window has painted after `act`, and the time `act` itself took
// (the handlers it ran, before any paint).
struct Timed {
    double handled_ms = 0;
    double painted_ms = 0;
    double all_rows_ms = 0;
};

Timed until_painted(const std::function<quorvel::platform::Window()>& act) {
    bool painted = false;
    Clock::time_point painted_at;
    const auto start = Clock::now();
    const quorvel::platform::Window window = act();
    const double handled = ms(Clock::now() - start);
    // The time is taken in the callback: the loop turn that ran it may go on to build the rows
    // left for after the paint, which the screen no longer waits for.
    if (!pt::after_next_paint(window, [&] {
            painted_at = Clock::now();
            painted = true;
        })) {
        std::fputs("the window cannot be watched for paints\n", stderr);
        std::exit(1);
    }
    run_until([&] { return painted; });
    const double painted_ms = ms(painted_at - start);
    // Rows beyond the first screenfuls are built right after the paint.
    const quorvel::HistoryWindow* state = quorvel::history_window_if_any();
    run_until([&] {
        return state == nullptr || state->list.Items().Size().value_or(0) == state->wanted.size();
    });
    return {handled, painted_ms, ms(Clock::now() - start)};
}

struct Figures {
    std::vector<double> handled;
    std::vector<double> painted;
    std::vector<double> all_rows;

    void add(const Timed& t) {
        handled.push_back(t.handled_ms);
        painted.push_back(t.painted_ms);
        all_rows.push_back(t.all_rows_ms);
    }
};

double worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::ranges::max_element(values);
}

void print(const char* what, const Figures& f) {
    std::printf(
        "%s: painted median %.1f ms, worst %.1f ms; handled median %.1f ms; every row built "
        "median %.1f ms, worst %.1f ms (%zu)\n",
        what, median(f.painted), worst(f.painted), median(f.handled), median(f.all_rows),
        worst(f.all_rows), f.painted.size());
}

quorvel::platform::Window history_window() {
    const quorvel::HistoryWindow* state = quorvel::history_window_if_any();
    if (state == nullptr) {
        std::fputs("the history window did not open\n", stderr);
        std::exit(1);
    }
    return state->window;
}

quorvel::platform::Window press_history_button() {
    const auto button =
        quorvel::current_tab()->tab_item.Content()->FindNameAs<quorvel::platform::Button>(
            "HistoryButton");
    if (!button || !pt::click(*button)) {
        std::fputs("the History button cannot be clicked\n", stderr);
        std::exit(1);
    }
    return history_window();
}

// The History button to the frame painted and to the filled window painted; and the longest the
// UI thread was kept busy from the frame's paint until the read was handed over, and the loop
// turn that filled the window.
struct Opening {
    double frame_ms = 0;
    double filled_ms = 0;
    double longest_busy_ms = 0;
    double filling_turn_ms = 0;
};

Opening time_opening() {
    bool framed = false;
    bool filled = false;
    Clock::time_point framed_at;
    Clock::time_point filled_at;
    const auto start = Clock::now();
    const quorvel::platform::Window window = press_history_button();
    // From the frame's paint on: the window's first layout and paint are not the read's.
    std::optional<quorvel::platform::testing::Heartbeat> beat;
    const bool watched = pt::after_next_paint(window,
                                              [&] {
                                                  framed_at = Clock::now();
                                                  framed = true;
                                                  beat.emplace(std::chrono::milliseconds(1));
                                              }) &&
                         pt::after_next_paint(
                             window,
                             [&] {
                                 filled_at = Clock::now();
                                 filled = true;
                             },
                             [] {
                                 const quorvel::HistoryWindow* state =
                                     quorvel::history_window_if_any();
                                 return state != nullptr && state->reading == 0;
                             });
    if (!watched) {
        std::fputs("the window cannot be watched for paints\n", stderr);
        std::exit(1);
    }
    // While reading: the longest gap of the heartbeat before the loop turn that fills the window,
    // which is timed on its own (it builds the first rows, and may paint them and build the rest).
    double busy_reading = -1;
    double filling_turn = 0;
    while (!framed || !filled) {
        const auto turn_start = Clock::now();
        pt::run_event_loop_turn();
        const auto turn = Clock::now() - turn_start;
        const quorvel::HistoryWindow* state = quorvel::history_window_if_any();
        if (busy_reading < 0 && state != nullptr && state->reading == 0) {
            busy_reading = beat ? ms(beat->longest_gap()) : 0;
            filling_turn = ms(turn);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return {ms(framed_at - start), ms(filled_at - start), busy_reading, filling_turn};
}

struct Openings {
    std::vector<double> frame;
    std::vector<double> filled;
    std::vector<double> longest_busy;
    std::vector<double> filling_turn;

    void add(const Opening& o) {
        frame.push_back(o.frame_ms);
        filled.push_back(o.filled_ms);
        longest_busy.push_back(o.longest_busy_ms);
        filling_turn.push_back(o.filling_turn_ms);
    }
};

// Each character of the text typed, then as many Backspaces; every keystroke here leaves 500
// rows in a log from gen_history.py.
void keystrokes(const std::string& text, Figures& figures) {
    const auto box = quorvel::history_window_if_any()->search_box;
    for (const char c : text) {
        figures.add(until_painted([&] {
            static_cast<void>(pt::type_text(box, std::string(1, c)));
            return history_window();
        }));
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        figures.add(until_painted([&] {
            static_cast<void>(pt::press_key(box, "Backspace"));
            return history_window();
        }));
    }
}

// From a query that matches nothing back to one that shows 500 rows: every row is new.
void replacing_keystrokes(int count, Figures& figures) {
    const auto box = quorvel::history_window_if_any()->search_box;
    static_cast<void>(pt::type_text(box, "user-agent"));
    for (int i = 0; i < count; ++i) {
        static_cast<void>(pt::type_text(box, "z"));
        settle(std::chrono::milliseconds(20));
        figures.add(until_painted([&] {
            static_cast<void>(pt::press_key(box, "Backspace"));
            return history_window();
        }));
    }
    static_cast<void>(pt::press_key(box, "Ctrl+A"));
    static_cast<void>(pt::press_key(box, "Delete"));
}

// Sends completing while the window is open over the whole log, with `query` in the search box:
// each entry is appended as a send's worker appends it (not timed), then handed to the window on
// the UI thread, which lists it at the top (a match of the query) and paints.
void live_updates(const std::string& query, int count, Figures& figures) {
    const auto box = quorvel::history_window_if_any()->search_box;
    static_cast<void>(pt::press_key(box, "Ctrl+A"));
    static_cast<void>(pt::press_key(box, "Delete"));
    static_cast<void>(pt::type_text(box, query));
    settle(std::chrono::milliseconds(300));
    for (int i = 0; i < count; ++i) {
        quorvel::HistoryEntry entry;
        entry.timestamp = 1'700'000'000 + i;
        entry.method = "GET";
        entry.url = "https://live.test/users/" + std::to_string(i);
        entry.headers = {{"User-Agent", "bench", true}};
        entry.body_type = "None";
        entry.status = 200;
        entry.elapsed_ms = 30;
        auto placed = quorvel::append_placed_history_entry(entry);
        if (!placed) {
            std::fprintf(stderr, "append: %s\n", placed.error().message.c_str());
            std::exit(1);
        }
        figures.add(until_painted([&] {
            quorvel::show_appended_entry({std::move(entry), *placed});
            return history_window();
        }));
        settle(std::chrono::milliseconds(20));
    }
}

// What opening costs before any widget: reading the log and building its index.
void parts_of_opening() {
    const auto start = Clock::now();
    auto history = quorvel::read_history();
    const auto read = Clock::now();
    const quorvel::SearchIndex index(history, quorvel::history_reader_threads());
    const auto indexed = Clock::now();
    std::printf("of which: reading %zu entries %.0f ms, building the index %.0f ms (%u threads)\n",
                history.size(), ms(read - start), ms(indexed - read),
                quorvel::history_reader_threads());
}

int run(int argc, char** argv, const std::filesystem::path& log, int rounds) {
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-history-window-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Quorvel");
    std::filesystem::create_symlink(std::filesystem::absolute(log),
                                    folder / "Quorvel" / "history.jsonl");
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    const double log_bytes = static_cast<double>(std::filesystem::file_size(log));

    auto application = quorvel::platform::start_application(argc, argv);
    if (!application) {
        std::fprintf(stderr, "start: %s\n", application.error().message.c_str());
        return 1;
    }
    if (auto created = quorvel::create_main_window(); !created) {
        std::fprintf(stderr, "window: %s\n", created.error().message.c_str());
        return 1;
    }
    settle(std::chrono::milliseconds(500));

    Openings opening;
    Figures typing;
    Figures replacing;
    for (int round = 0; round < rounds; ++round) {
        const double before = memory_bytes("VmRSS");
        opening.add(time_opening());
        // Rows beyond the first screenfuls are built right after the paint.
        settle(std::chrono::milliseconds(300));
        if (round == 0) {
            const double open = memory_bytes("VmRSS") - before;
            std::printf(
                "log %.1f MB, %zu entries; the open window holds %.1f MB, %.2fx the log "
                "(resident growth; peak of the process %.1f MB)\n",
                log_bytes / 1e6, quorvel::history_window_if_any()->history.size(), open / 1e6,
                open / log_bytes, memory_bytes("VmHWM") / 1e6);
        }
        keystrokes("user-agent", typing);
        replacing_keystrokes(10, replacing);
        quorvel::close_history_window();
        settle(std::chrono::milliseconds(300));
    }
    std::printf(
        "History button to the frame painted: median %.1f ms, worst %.1f ms; to the filled "
        "window painted: median %.1f ms, worst %.1f ms; UI thread busy at most %.1f ms while "
        "reading, the turn that fills the window median %.1f ms, worst %.1f ms (%zu, %u reader "
        "threads)\n",
        median(opening.frame), worst(opening.frame), median(opening.filled), worst(opening.filled),
        worst(opening.longest_busy), median(opening.filling_turn), worst(opening.filling_turn),
        opening.frame.size(), quorvel::history_reader_threads());
    std::printf("first open: frame %.1f ms, filled %.1f ms\n", opening.frame.front(),
                opening.filled.front());
    parts_of_opening();
    print("one keystroke to list, summary and button painted (500 rows), typing and erasing",
          typing);
    print("one keystroke that replaces all 500 rows", replacing);

    // The live sends append to the log: to a copy of it, never to the file given.
    std::filesystem::remove(folder / "Quorvel" / "history.jsonl");
    std::filesystem::copy_file(log, folder / "Quorvel" / "history.jsonl");
    Figures live_blank;
    Figures live_matching;
    Figures live_other;
    opening.add(time_opening());
    settle(std::chrono::milliseconds(300));
    live_updates("", 20, live_blank);
    live_updates("user-agent", 20, live_matching);
    live_updates("no such text", 20, live_other);
    std::printf("live sends listed in a window of %zu entries:\n",
                quorvel::history_window_if_any()->history.size());
    print("  a send listed, empty search", live_blank);
    print("  a send listed, search matching every entry", live_matching);
    print("  a send not shown, search matching none", live_other);
    quorvel::close_history_window();
    settle(std::chrono::milliseconds(300));
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: quorvel_history_window_bench FILE [ROUNDS]\n", stderr);
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    int toolkit_argc = 1;
    return run(toolkit_argc, argv, argv[1], rounds);
}

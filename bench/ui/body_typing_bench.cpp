// Typing into a 1 MB JSON request body with everything on: the keys' JSON help, the response
// view's colours and the check under the box, on the real main window (offscreen). Each key
// is timed to its repaint; the longest stretch the UI thread was busy while typing at a brisk
// pace (a key every 30 ms) includes the reading of the text for the check after the paint.
// The target is no keystroke over 16 ms.
//
//   quorvel_body_typing_bench [ROUNDS]
//
// Bodies: an array of records pretty-printed (about 1 MB in 50,000 short lines) and 1 MB of
// them minified on one line, the caret in the middle of each.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/timing.h"
#include "ui/json_check.h"
#include "ui/json_check_worker.h"
#include "ui/json_reindent.h"
#include "ui/main_window.h"
#include "ui/tab_registry.h"

namespace {

using namespace quorvel;
using quorvel::bench::ms;
namespace pt = platform::testing;
using Clock = std::chrono::steady_clock;

std::u16string minified_records(std::size_t bytes) {
    std::u16string out = u"[";
    for (int i = 0; out.size() < bytes; ++i) {
        if (i > 0) {
            out += u',';
        }
        const std::string record = R"({"id":)" + std::to_string(i) + R"(,"name":"caf\u00e9 )" +
                                   std::to_string(i) + R"(","tags":["a","b"],"active":true,)" +
                                   R"("score":)" + std::to_string(i % 97) + ".5,\"manager\":null}";
        out.append(record.begin(), record.end());
    }
    return out + u"]";
}

template <class Condition>
void run_until(Condition done) {
    while (!done()) {
        pt::run_event_loop_turn();
    }
}

void settle(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        pt::run_event_loop_turn();
    }
}

// One key and everything it leads to until the window has painted it.
double key_to_paint(const platform::Window& window, const platform::TextBox& box,
                    std::string_view key) {
    bool painted = false;
    static_cast<void>(pt::after_next_paint(window, [&] { painted = true; }));
    const auto start = Clock::now();
    static_cast<void>(key.size() == 1 ? pt::type_text(box, key) : pt::press_key(box, key));
    run_until([&] { return painted; });
    return ms(Clock::now() - start);
}

// A member typed as a user would, Enter and brackets included, then taken back.
const std::vector<std::string_view> keys = {
    "Return", "\"", "k",  "e",         "y",         "\"",     ":",      " ",      "{",     "Return",
    "\"",     "a",  "\"", ":",         " ",         "[",      "1",      ",",      " ",     "2",
    "]",      "}",  ",",  "Backspace", "Backspace", "Ctrl+Z", "Ctrl+Z", "Ctrl+Z", "Ctrl+Z"};

struct Figures {
    std::vector<double> keys;
    double stall = 0;
};

Figures type_into(const platform::Window& window, const RequestTab& tab, std::size_t caret,
                  int rounds) {
    Figures figures;
    for (int round = 0; round < rounds; ++round) {
        static_cast<void>(tab.body_box.Edit({caret, caret, {}, caret, caret}));
        settle(std::chrono::milliseconds(30));
        for (std::string_view key : keys) {
            figures.keys.push_back(key_to_paint(window, tab.body_box, key));
        }
        static_cast<void>(wait_for_json_checks(std::chrono::seconds(10)));
        settle(std::chrono::milliseconds(30));
    }
    // The same at a typing pace, for the UI thread's longest busy stretch.
    static_cast<void>(tab.body_box.Edit({caret, caret, {}, caret, caret}));
    settle(std::chrono::milliseconds(30));
    const pt::Heartbeat heartbeat(std::chrono::milliseconds(2));
    for (std::string_view key : keys) {
        static_cast<void>(key.size() == 1 ? pt::type_text(tab.body_box, key)
                                          : pt::press_key(tab.body_box, key));
        settle(std::chrono::milliseconds(30));
    }
    figures.stall = ms(heartbeat.longest_gap());
    static_cast<void>(wait_for_json_checks(std::chrono::seconds(10)));
    return figures;
}

void report(const char* what, const Figures& figures) {
    std::vector<double> sorted = figures.keys;
    std::ranges::sort(sorted);
    const auto over = std::ranges::count_if(sorted, [](double t) { return t > 16.0; });
    std::printf(
        "%-34s key to repaint: median %5.2f ms, worst %5.2f ms, %td of %zu over 16 ms; "
        "longest UI-thread stall while typing %5.2f ms\n",
        what, bench::median(sorted), sorted.empty() ? 0 : sorted.back(), over, sorted.size(),
        figures.stall);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-body-typing-bench";
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    pt::ensure_test_application();
    if (auto created = create_main_window(); !created) {
        std::fprintf(stderr, "window: %s\n", created.error().message.c_str());
        return 1;
    }
    const auto window = main_window().window;
    static_cast<void>(window.SetPlacement({0, 0, 1200, 900, platform::ShowState::Normal}));
    static_cast<void>(window.Activate());
    settle(std::chrono::milliseconds(200));
    const SharedTab tab = current_tab();
    if (auto bar = tab->body_box.FindNameAs<platform::SelectorBar>("RequestTabs")) {
        static_cast<void>(pt::click(*bar->Items().GetAt(2)));  // the Body page
    }
    settle(std::chrono::milliseconds(50));

    // A megabyte each: the pretty form of 640 KB of records, and a megabyte of them minified.
    const std::u16string pretty = *reindent_json(minified_records(640 << 10));
    const std::u16string minified = minified_records(1 << 20);
    for (const auto* body : {&pretty, &minified}) {
        const bool one_line = body == &minified;
        // The worker's part: one check of the whole body.
        const auto start = Clock::now();
        const bool valid = !check_json(*body);
        const double check_ms = ms(Clock::now() - start);
        std::printf("%s: %zu UTF-16 units, %s, one check %.1f ms on the worker\n",
                    one_line ? "one line" : "pretty", body->size(), valid ? "valid" : "INVALID",
                    check_ms);
        static_cast<void>(tab->body_box.Edit({0, SIZE_MAX, *body, 0, 0}));
        settle(std::chrono::milliseconds(100));
        // In the middle, after a record's closing brace and its comma.
        const std::size_t caret = body->find(u"},", body->size() / 2) + 2;
        report(one_line ? "1 MB on one line, mid-line:" : "1 MB pretty, mid-text:",
               type_into(window, *tab, caret, rounds));
    }
    static_cast<void>(window.Close());
    std::filesystem::remove_all(folder);
    return 0;
}

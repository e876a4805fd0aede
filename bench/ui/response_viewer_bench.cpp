// The response card with two megabytes shown and everything on: JSON colours, Pretty / Raw and
// the find bar, on the real main window (offscreen). Every step is one key press handled with
// the repaint after it, so its time is how long the UI thread stalls; the target is 50 ms.
//
//   quorvel_response_viewer_bench [ROUNDS]
//
// Bodies: a JSON array of records whose pretty form is cut at 2,000,000 bytes (many short
// lines) and whose raw form is one line of 2,000,000 bytes (minified, as APIs send it).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "ui/main_window.h"
#include "ui/response_display.h"
#include "ui/response_view.h"
#include "ui/tab_registry.h"

namespace {

using namespace quorvel;
namespace pt = platform::testing;
using Clock = std::chrono::steady_clock;

std::string minified_records() {
    std::string out = "[";
    for (int i = 0; out.size() < 2'600'000; ++i) {
        if (i > 0) {
            out += ',';
        }
        out += R"({"id":)" + std::to_string(i) + R"(,"name":"caf\u00e9 )" + std::to_string(i) +
               R"(","email":"user)" + std::to_string(i) +
               R"(@example.com","tags":["a","b"],"active":true,"score":)" + std::to_string(i % 97) +
               ".5,\"manager\":null}";
    }
    return out + "]";
}

ShownOutcome json_outcome() {
    ResponseSummary summary;
    summary.status = 200;
    summary.reason = "OK";
    summary.version = "HTTP/1.1";
    summary.headers = {{"content-type", "application/json"}};
    summary.body = minified_records();
    summary.size = summary.body.size();
    return shown_outcome(std::move(summary), "https://api.example.com/users");
}

struct Steps {
    std::vector<double> ms;
    void add(double value) { ms.push_back(value); }
    double worst() const { return ms.empty() ? 0 : *std::ranges::max_element(ms); }
    double median() const {
        std::vector<double> sorted = ms;
        std::ranges::sort(sorted);
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
};

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One key press on the element and everything it leads to, the repaint included.
double press(const platform::UIElement& element, std::string_view key) {
    const auto start = Clock::now();
    static_cast<void>(pt::press_key(element, key));
    pt::process_events();
    return since(start);
}

double type(const platform::UIElement& element, std::string_view text) {
    const auto start = Clock::now();
    static_cast<void>(pt::type_text(element, text));
    pt::process_events();
    return since(start);
}

void report(const char* what, const Steps& steps) {
    std::printf("%-58s median %6.1f ms, worst %6.1f ms (%zu steps)\n", what, steps.median(),
                steps.worst(), steps.ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const auto folder = std::filesystem::temp_directory_path() / "quorvel-viewer-bench";
    std::filesystem::remove_all(folder);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    pt::ensure_test_application();
    if (auto created = create_main_window(); !created) {
        std::fprintf(stderr, "window: %s\n", created.error().message.c_str());
        return 1;
    }
    static_cast<void>(
        main_window().window.SetPlacement({0, 0, 1200, 900, platform::ShowState::Normal}));
    pt::process_events();
    const SharedTab tab = current_tab();
    const ShownOutcome outcome = json_outcome();
    std::printf("pretty %zu bytes, raw %zu bytes on one line, body %zu bytes\n",
                outcome->body.size(), outcome->raw_body.size(), outcome->body_bytes->size());

    Steps shown, keys_pretty, keys_raw, switches, typing, stepping, worst_needles;
    const std::vector<std::string_view> keys = {
        "Ctrl+End", "PgUp", "PgUp",      "Ctrl+Home",  "PgDown",   "PgDown",   "End",
        "Home",     "Down", "Shift+End", "Ctrl+Right", "Ctrl+End", "Ctrl+Home"};
    const auto raw_item = *tab->viewer->body_format.Items().GetAt(1);
    const auto pretty_item = *tab->viewer->body_format.Items().GetAt(0);
    for (int round = 0; round < rounds; ++round) {
        // The outcome arriving: texts set, colours on, the first paint.
        auto start = Clock::now();
        static_cast<void>(apply_send_outcome(*tab, outcome));
        pt::process_events();
        shown.add(since(start));
        for (std::string_view key : keys) {
            keys_pretty.add(press(tab->response_body, key));
        }
        switches.add(press(raw_item, "Space"));
        for (std::string_view key : keys) {
            keys_raw.add(press(tab->response_body, key));
        }
        switches.add(press(pretty_item, "Space"));

        // Finding: a word typed letter by letter, stepping through, then needles found
        // everywhere, in the pretty body and in the raw line.
        for (const auto& item : {pretty_item, raw_item}) {
            static_cast<void>(press(item, "Space"));
            static_cast<void>(press(tab->response_body, "Ctrl+Home"));
            static_cast<void>(press(tab->response_body, "Ctrl+F"));
            static_cast<void>(press(tab->viewer->find_box, "Ctrl+A"));
            for (char c : std::string_view("example.com")) {
                typing.add(type(tab->viewer->find_box, std::string(1, c)));
            }
            for (int i = 0; i < 10; ++i) {
                stepping.add(press(tab->viewer->find_box, i % 3 == 2 ? "Shift+Return" : "Return"));
            }
            for (std::string_view needle : {"\"", " ", "a"}) {
                static_cast<void>(press(tab->viewer->find_box, "Ctrl+A"));
                worst_needles.add(type(tab->viewer->find_box, needle));
            }
            static_cast<void>(press(tab->viewer->find_box, "Escape"));
        }
        static_cast<void>(press(pretty_item, "Space"));
    }
    report("outcome shown, coloured, first paint", shown);
    report("keys through the coloured pretty body", keys_pretty);
    report("keys through the coloured raw line", keys_raw);
    report("Pretty / Raw switch", switches);
    report("find: each keystroke typing \"example.com\"", typing);
    report("find: Enter / Shift+Enter", stepping);
    report("find: a keystroke of \"\\\"\", \" \" or \"a\" (every line)", worst_needles);
    std::filesystem::remove_all(folder);
    return 0;
}

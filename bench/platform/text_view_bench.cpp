// The response body box with two megabytes of text: setting the text until its first paint, for
// indented JSON and for one long line, read-only and editable (the request body box, which was
// Qt's plain text editor until it became the text view too) with the same texts; and the longest
// single step on the UI thread while a user goes through the text with the keyboard. Every step is
// an input event handled and the repaint after it, so its time is how long the UI thread stalls.
// Last, counting a needle in a whole body of 50 MiB.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

namespace quorvel::platform {
namespace {

// 2,000,000 bytes of indented JSON with a few multi-byte characters, as the formatter cuts it.
const std::string& pretty_json() {
    static const std::string text = [] {
        std::string out = "[\n";
        for (int i = 0; out.size() < 2'000'000; ++i) {
            out += "  {\n    \"id\": " + std::to_string(i) + ",\n    \"name\": \"caf\xC3\xA9 " +
                   std::to_string(i) +
                   "\",\n    \"tags\": [\"a\", \"b\"],\n    \"active\": true\n  },\n";
        }
        out.resize(2'000'000);
        return out;
    }();
    return text;
}

// 2,000,000 bytes of Base64 on one line.
const std::string& one_line() {
    static const std::string text = [] {
        std::string out;
        while (out.size() < 2'000'000) {
            out += "eyJpZCI6MSwibmFtZSI6ImEgbG9uZyBsaW5lIn0sIHsiaWQiOjJ9";
        }
        out.resize(2'000'000);
        return out;
    }();
    return text;
}

const std::string& text_of(int which) {
    return which == 0 ? pretty_json() : one_line();
}

// A shown window filled by one multi-line box with the response body's attributes;
// `read_only` makes it the response body view, else it is an editable box (the request body).
struct Host {
    Window window = Window::Create();
    TextBox box;

    explicit Host(bool read_only) {
        const std::string markup =
            R"(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" )"
            R"(xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml">)"
            R"(<TextBox x:Name="Box" AcceptsReturn="True" TextWrapping="NoWrap" )"
            R"(FontFamily="Cascadia Mono, Consolas, Courier New" IsReadOnly=")" +
            std::string(read_only ? "True" : "False") + R"("/></Grid>)";
        auto root = *XamlReader::Load(markup)->As<Grid>();
        box = *root.FindNameAs<TextBox>("Box");
        (void)window.Content(root);
        (void)window.AppWindow().Resize({1200, 900});
        (void)window.Activate();
        testing::process_events();
    }
    ~Host() {
        (void)window.Close();
        testing::process_events();
    }
};

double elapsed_ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Range 0: the text (0 pretty JSON, 1 one line); range 1: 1 the body view, 0 the editable view.
void set_and_first_paint(benchmark::State& state) {
    testing::ensure_test_application();
    const std::string& text = text_of(static_cast<int>(state.range(0)));
    Host host(state.range(1) == 1);
    for (auto _ : state) {
        (void)host.box.Text(text);
        testing::process_events();
        state.PauseTiming();
        (void)host.box.Text("");
        testing::process_events();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "pretty JSON" : "one line") +
                   (state.range(1) == 1 ? ", body view" : ", editable view"));
}
BENCHMARK(set_and_first_paint)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

void longest_stall(benchmark::State& state) {
    testing::ensure_test_application();
    Host host(true);
    const std::vector<std::string_view> keys = {
        "Ctrl+End", "PgUp",   "PgUp",      "Ctrl+Home",    "PgDown",         "PgDown",
        "End",      "Home",   "Shift+End", "Down",         "Shift+Ctrl+End", "Ctrl+C",
        "Ctrl+A",   "Ctrl+C", "Ctrl+Home", "Shift+PgDown", "Ctrl+Right",     "Ctrl+End"};
    double longest = 0;
    double setting = 0;
    for (auto _ : state) {
        for (int which = 0; which < 2; ++which) {
            (void)host.box.Text("");
            testing::process_events();
            auto start = std::chrono::steady_clock::now();
            (void)host.box.Text(text_of(which));
            testing::process_events();
            setting = std::max(setting, elapsed_ms(start));
            for (std::string_view key : keys) {
                start = std::chrono::steady_clock::now();
                (void)testing::press_key(host.box, key);
                testing::process_events();
                longest = std::max(longest, elapsed_ms(start));
            }
        }
    }
    state.counters["set_ms"] = setting;
    state.counters["key_ms"] = longest;
}
BENCHMARK(longest_stall)->Iterations(3)->Unit(benchmark::kMillisecond);

// The find bar's count over the whole of the largest body, 50 MiB of indented JSON, which it
// makes once per text searched when the view shows only the first 2 MB. ASCII needles are
// compared as bytes: one found on every line and two found nowhere; a needle with another
// character is compared as characters, found once a record.
void count_in_whole_body(benchmark::State& state) {
    static const std::string body = [] {
        std::string out;
        out.reserve(52'428'800);
        while (out.size() < 52'428'800) {
            out += pretty_json();
        }
        out.resize(52'428'800);
        return out;
    }();
    const std::string_view needles[] = {"\"", "no match here at all", "caf\xC3\xA9 1",
                                        "no such text anywhere"};
    const std::string_view needle = needles[state.range(0)];
    std::size_t count = 0;
    for (auto _ : state) {
        count = CountMatches(body, needle, false);
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(std::string(needle) + ": " + std::to_string(count));
}
BENCHMARK(count_in_whole_body)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::platform

BENCHMARK_MAIN();

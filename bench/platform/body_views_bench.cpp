// The response body box for bodies that are not plain text: 50 MiB of bytes as hex rows (until
// the first paint, then the longest key on the UI thread going through them, copy included),
// a 4000 × 3000 PNG until it is shown and the longest the UI thread stalls meanwhile, and
// 2 MB of HTML coloured by the markup styler until the first paint at its end.

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "bench_figures.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/timing.h"
#include "ui/markup_body_styler.h"

namespace quorvel::platform {
namespace {

using Clock = std::chrono::steady_clock;

// A shown window filled by the response body box.
struct Host {
    Window window = Window::Create();
    TextBox box;

    Host() {
        const std::string markup =
            R"(<Grid xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation" )"
            R"(xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml">)"
            R"(<TextBox x:Name="Box" AcceptsReturn="True" TextWrapping="NoWrap" )"
            R"(AutomationProperties.Name="Response body" )"
            R"(FontFamily="Cascadia Mono, Consolas, Courier New" IsReadOnly="True"/></Grid>)";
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

    // Runs the loop until the window has painted once more.
    void wait_for_paint() {
        bool painted = false;
        (void)testing::after_next_paint(window, [&] { painted = true; });
        while (!painted) {
            testing::run_event_loop_turn();
        }
    }
};

std::shared_ptr<const std::string> random_bytes(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return std::make_shared<const std::string>(std::move(bytes));
}

void hex_50_mib(benchmark::State& state) {
    testing::ensure_test_application();
    static const auto bytes = random_bytes(52'428'800);
    Host host;
    std::vector<double> first_paint;
    double longest_key = 0;
    for (auto _ : state) {
        (void)ShowText(host.box);
        testing::process_events();
        const auto start = Clock::now();
        (void)ShowHex(host.box, bytes);
        host.wait_for_paint();
        first_paint.push_back(bench::ms(Clock::now() - start));
        for (std::string_view key : {"Ctrl+End", "PgUp", "Home", "PgDown", "Shift+End", "Ctrl+C",
                                     "Ctrl+A", "Ctrl+C", "Up", "Down"}) {
            const auto key_start = Clock::now();
            (void)testing::press_key(host.box, key);
            testing::process_events();
            longest_key = std::max(longest_key, bench::ms(Clock::now() - key_start));
        }
    }
    state.counters["first_paint_ms"] = bench::median(first_paint);
    state.counters["longest_key_ms"] = longest_key;
}
BENCHMARK(hex_50_mib)->Iterations(5)->Unit(benchmark::kMillisecond);

std::shared_ptr<const std::string> large_png() {
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 3000; i += 7) {
        painter.fillRect(QRect(i, i / 2, 500, 40), QColor::fromHsv(i % 360, 200, 220));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::make_shared<const std::string>(bytes.toStdString());
}

void picture_4000_by_3000(benchmark::State& state) {
    testing::ensure_test_application();
    static const auto png = large_png();
    Host host;
    std::vector<double> shown;
    double stall = 0;
    for (auto _ : state) {
        (void)ShowText(host.box);
        testing::process_events();
        const testing::Heartbeat heartbeat(std::chrono::milliseconds(2));
        const auto start = Clock::now();
        (void)ShowImage(host.box, png);
        while (testing::shown_body_view(host.box).value_or("").contains("Reading")) {
            testing::run_event_loop_turn();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        host.wait_for_paint();
        shown.push_back(bench::ms(Clock::now() - start));
        stall = std::max(stall, bench::ms(heartbeat.longest_gap()));
    }
    state.counters["shown_ms"] = bench::median(shown);
    state.counters["ui_stall_ms"] = stall;
    state.SetLabel(std::to_string(png->size() / 1024) + " KiB of PNG");
}
BENCHMARK(picture_4000_by_3000)->Iterations(5)->Unit(benchmark::kMillisecond);

// 2,000,000 bytes of indented HTML: attributes, comments, entities.
const std::string& html() {
    static const std::string text = [] {
        std::string out = "<!DOCTYPE html>\n<html>\n<body>\n";
        for (int i = 0; out.size() < 2'000'000; ++i) {
            out += "  <div class=\"row r" + std::to_string(i) + "\" data-id='" + std::to_string(i) +
                   "'>\n    <!-- row comment -->\n    <a href=\"/x?i=" + std::to_string(i) +
                   "&amp;y=2\">caf\xC3\xA9 &lt;" + std::to_string(i) + "&gt;</a>\n  </div>\n";
        }
        out.resize(2'000'000);
        return out;
    }();
    return text;
}

// Range 0: 1 with the markup styler, 0 plain. Ctrl+End after the text: the styler then finds the
// state of every line start once, on the way to the last lines.
void html_2_mb_to_the_end(benchmark::State& state) {
    testing::ensure_test_application();
    Host host;
    const auto text = std::make_shared<const std::string>(html());
    std::vector<double> times;
    for (auto _ : state) {
        (void)host.box.Text("");
        testing::process_events();
        const auto start = Clock::now();
        (void)host.box.Styler(state.range(0) == 1 ? markup_body_styler(text) : nullptr);
        (void)host.box.Text(*text);
        (void)testing::press_key(host.box, "Ctrl+End");
        host.wait_for_paint();
        times.push_back(bench::ms(Clock::now() - start));
    }
    state.counters["to_end_ms"] = bench::median(times);
    state.SetLabel(state.range(0) == 1 ? "coloured" : "plain");
}
BENCHMARK(html_2_mb_to_the_end)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::platform

BENCHMARK_MAIN();

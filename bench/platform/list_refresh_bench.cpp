// Parsing the request tab's three texts, one history row, and a full refresh of a list of 500
// rows (clear, parse and append every row, lay out and paint on the offscreen platform).

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "platform/platform.h"
#include "platform/testing.h"
#include "sample_markup.h"

namespace quorvel::platform {
namespace {

// The names request_tab_texts looks up in the loaded page. The size must follow the list: with
// fewer names than 30 the remaining entries would be empty strings.
constexpr std::array<std::string_view, 30> page_names = {
    "MethodBox",      "UrlBox",         "SendButton",       "ParamsPage",
    "HeadersPage",    "BodyPage",       "CookiesPage",      "AuthPage",
    "ParamsList",     "HeadersList",    "CookiesList",      "BodyTypeBox",
    "BodyBox",        "AuthTypeBox",    "AuthNone",         "BasicPanel",
    "BearerPanel",    "ApiKeyPanel",    "BasicUsernameBox", "BasicPasswordBox",
    "BearerTokenBox", "ApiKeyNameBox",  "ApiKeyValueBox",   "ApiKeyInHeader",
    "ApiKeyInQuery",  "Busy",           "StatusHost",       "ResponsePlaceholder",
    "ResponseBody",   "ResponseHeaders"};

// One iteration is three loads and 30 name lookups. The lookups run against the page only, not the
// header or the menu.
void request_tab_texts(benchmark::State& state) {
    testing::ensure_test_application();
    for (auto _ : state) {
        auto page = XamlReader::Load(samples::page());
        auto header = XamlReader::Load(samples::header());
        auto menu = XamlReader::Load(samples::tab_menu());
        for (std::string_view name : page_names) {
            benchmark::DoNotOptimize(page->FindName(name));
        }
        state.PauseTiming();
        // Overwriting the three results with an error drops what they held while the clock is
        // stopped. Without this, the next iteration's loads would start with the old results still
        // held, and their release would be timed.
        page = header = menu = std::unexpected(Error{});
        testing::process_events();
        state.ResumeTiming();
    }
}
BENCHMARK(request_tab_texts)->Unit(benchmark::kMillisecond);

// The result is a temporary, so releasing the row is part of the time here, unlike in
// request_tab_texts.
void history_row(benchmark::State& state) {
    testing::ensure_test_application();
    for (auto _ : state) {
        benchmark::DoNotOptimize(XamlReader::Load(samples::history_row()));
    }
}
BENCHMARK(history_row)->Unit(benchmark::kMicrosecond);

// The window and the list are built once, before the loop. The first iteration clears the list as
// loaded from the sample, and later ones clear the 500 rows of the iteration before.
void refresh_500_rows(benchmark::State& state) {
    testing::ensure_test_application();
    auto window = Window::Create();
    auto root = XamlReader::Load(samples::history())->As<Grid>();
    (void)window.Content(*root);
    (void)window.AppWindow().Resize({960, 680});
    (void)window.Activate();
    auto list = root->FindNameAs<ListView>("HistoryList");
    testing::process_events();
    for (auto _ : state) {
        (void)list->Items().Clear();
        // The markup is parsed again for each row, so an iteration holds 500 of the loads that
        // history_row times singly.
        for (int i = 0; i < 500; ++i) {
            (void)list->Items().Append(*XamlReader::Load(samples::history_row())->As<UIElement>());
        }
        (void)list->SelectedIndex(0);
        // Handling the events inside the timed loop charges the work queued by these changes to
        // this iteration instead of the next.
        testing::process_events();
    }
    (void)window.Close();
    // Lets the events left by closing be handled while window, root and list still exist.
    testing::process_events();
}
BENCHMARK(refresh_500_rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::platform

BENCHMARK_MAIN();

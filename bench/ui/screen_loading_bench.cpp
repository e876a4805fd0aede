// Building screens from markup: one request tab (three parses and the lookups the tab keeps)
// and history rows (one parse each, as a refresh of the list does).
//
// quorvel_ui_bench [--history=FILE] [benchmark flags]
// FILE is a history log (one entry per line, e.g. from gen_history.py); its first 500 entries
// give the row texts. Without it, built-in sample rows are used.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history_window/history_window_markup.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "records/record_json.h"
#include "screen_parts/markup_loader.h"
#include "ui/request_page_markup.h"

namespace {

using namespace quorvel;
namespace pt = platform::testing;

// Every name a request tab looks up while it is built.
constexpr std::array<std::string_view, 35> page_names = {"MethodBox",        "UrlBox",
                                                         "SendButton",       "ParamsPage",
                                                         "HeadersPage",      "BodyPage",
                                                         "CookiesPage",      "AuthPage",
                                                         "ParamsList",       "HeadersList",
                                                         "CookiesList",      "BodyTypeBox",
                                                         "BodyBox",          "AuthTypeBox",
                                                         "AuthNone",         "BasicPanel",
                                                         "BearerPanel",      "ApiKeyPanel",
                                                         "BasicUsernameBox", "BasicPasswordBox",
                                                         "BearerTokenBox",   "ApiKeyNameBox",
                                                         "ApiKeyValueBox",   "ApiKeyInHeader",
                                                         "ApiKeyInQuery",    "Busy",
                                                         "StatusHost",       "ResponsePlaceholder",
                                                         "ResponseBody",     "ResponseHeaders",
                                                         "RequestTabs",      "ResponseTabs",
                                                         "AddParam",         "FavoriteButton",
                                                         "HistoryButton"};

// Each pass parses the page, the tab header and the menu afresh, then looks names up in them. The
// three roots are locals of the loop body, so destroying them is part of the measured time too.
void request_tab(benchmark::State& state) {
    for (auto _ : state) {
        const auto page = load_markup<platform::Grid>(request_page_markup());
        const auto header = load_markup<platform::UIElement>(tab_header_markup());
        const auto menu = load_markup<platform::MenuFlyout>(tab_menu_markup());
        // SkipWithError only marks the run as failed; it does not leave the loop, so each failing
        // branch needs its own break.
        if (!page || !header || !menu) {
            state.SkipWithError("a request tab text failed to load");
            break;
        }
        // Once one lookup fails, && skips the rest. A run that reports a time has therefore done
        // all 39 lookups: 2 in the header, the 35 of page_names and the 2 add buttons below.
        bool found = header->FindName("HeaderMethod") && header->FindName("HeaderTitle");
        for (const auto name : page_names)
            found = found && page->FindName(name);
        found = found && page->FindName("AddHeader") && page->FindName("AddCookie");
        if (!found) {
            state.SkipWithError("a named element is missing");
            break;
        }
        // Keeps the compiler from dropping the read of the menu, whose result nothing else uses.
        benchmark::DoNotOptimize(menu->Items().Size());
    }
    // Runs after the timed loop, so the events left by the parses stay out of the figure. The two
    // row benchmarks process events inside each iteration instead.
    pt::process_events();
}
BENCHMARK(request_tab)->Unit(benchmark::kMillisecond);

// The texts of one row, kept alive for the benchmark.
struct RowStrings {
    // row_strings fills these by position, and all of them are strings, so a changed order would
    // still compile and put texts in the wrong places. background and foreground hold the names of
    // brushes, not colours.
    std::string tooltip, method, url, detail, background, badge, foreground, time;
};

// The one store of row texts, shared by both row benchmarks. main fills it through load_rows
// before any benchmark runs, and the benchmarks only read it, so references to its strings stay
// valid.
std::vector<RowStrings>& sample_rows() {
    static std::vector<RowStrings> rows;
    return rows;
}

// Builds a brush name from the class of the status. "Critical" is what remains for an entry
// without a status, for one below 200 and for 500 and up. A 404 with background set gives
// "SystemFillColorCautionBackgroundBrush"; a 200 without it gives "SystemFillColorSuccessBrush".
std::string status_key(const HistoryEntry& entry, bool background) {
    const char* level = "Critical";
    if (entry.status && *entry.status >= 200 && *entry.status < 300)
        level = "Success";
    if (entry.status && *entry.status >= 300 && *entry.status < 400)
        level = "Attention";
    if (entry.status && *entry.status >= 400 && *entry.status < 500)
        level = "Caution";
    return std::string("SystemFillColor") + level + (background ? "BackgroundBrush" : "Brush");
}

// Turns an entry into the finished texts of its row before any timing starts, so that the
// benchmarks measure markup and not formatting. The first built-in row gets the detail "0 params ·
// 2 headers · JSON body · 80 ms".
RowStrings row_strings(const HistoryEntry& entry) {
    std::string detail = std::to_string(entry.params.size()) + " params · " +
                         std::to_string(entry.headers.size()) + " headers";
    // Both conditions are needed: an entry can name a body type and still have no body text.
    if (entry.body_type != "None" && !entry.body.empty())
        detail += " · " + entry.body_type + " body";
    if (entry.elapsed_ms)
        detail += " · " + std::to_string(*entry.elapsed_ms) + " ms";
    // Only the first line of the error goes into the detail. Without a newline find returns npos,
    // and substr then takes the whole text.
    if (entry.error)
        detail += " · " + entry.error->substr(0, entry.error->find('\n'));
    // Stays an empty string if the time cannot be converted. A date with a four-digit year takes
    // 19 characters, well within the 32.
    char time[32] = "";
    const std::time_t seconds = entry.timestamp;
    std::tm local{};
    if (localtime_r(&seconds, &local))
        std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &local);
    // The tooltip prefers the full error to the URL, while the badge prefers the status: an entry
    // with both shows its number, one with only an error shows "Error", and one with neither shows
    // a dash.
    return {entry.error ? *entry.error : entry.url,
            entry.method,
            entry.url.empty() ? "(no URL)" : entry.url,
            detail,
            status_key(entry, true),
            entry.status ? std::to_string(*entry.status) : (entry.error ? "Error" : "\u2014"),
            status_key(entry, false),
            time};
}

// Leaves sample_rows with 500 rows whatever the file gives. A log with 120 readable entries is
// followed by 380 built-in ones, so both row benchmarks have their full count.
void load_rows(const char* path) {
    auto& rows = sample_rows();
    if (path) {
        std::ifstream in(path);
        std::string line;
        // The size is tested first, so no line is read once 500 rows are there. A line that does
        // not parse is passed over and does not count towards the 500.
        while (rows.size() < 500 && std::getline(in, line)) {
            if (auto entry = read_history_entry(line, plain_secret_codec())) {
                rows.push_back(row_strings(*entry));
            }
        }
        // A file that cannot be opened ends here as well, because getline fails at once. It is a
        // warning only; the loop below then supplies all the rows.
        if (rows.empty())
            std::fprintf(stderr, "no entries read from %s\n", path);
    }
    // i numbers the built-in rows and starts at 0 even after rows from a file; the loop ends by
    // the total size.
    for (int i = 0; rows.size() < 500; ++i) {
        HistoryEntry entry;
        // Steps of 61 seconds change both the minute and the second from one row to the next, so
        // neighbouring time texts differ.
        entry.timestamp = 1709647629 - i * 61;
        // The remainders vary the rows in a fixed way, the same in every run. Every third row is a
        // POST with a JSON body, the others are GETs without one; rows have 0 to 2 params and 2 or
        // 3 headers.
        entry.method = i % 3 ? "GET" : "POST";
        entry.url = "https://api.example.com/v1/orders/" + std::to_string(100000 + i) + "/items";
        entry.params.resize(static_cast<std::size_t>(i % 3));
        entry.headers.resize(static_cast<std::size_t>(2 + i % 2));
        entry.body_type = i % 3 ? "None" : "JSON";
        entry.body = i % 3 ? "" : R"({"name": "value"})";
        // Every seventh row, beginning with the first, is a 404 and so takes the "Caution" brushes
        // instead of "Success".
        entry.status = static_cast<std::uint16_t>(i % 7 ? 200 : 404);
        entry.elapsed_ms = static_cast<std::uint64_t>(80 + i % 400);
        rows.push_back(row_strings(entry));
    }
}

// The parse alone of 500 rows, without a list to put them in.
void history_row_parse(benchmark::State& state) {
    const auto& rows = sample_rows();
    for (auto _ : state) {
        for (const auto& row : rows) {
            // The parsed row goes out of scope at the end of each pass, so its release is measured
            // together with the parse.
            const auto loaded = load_markup<platform::UIElement>(
                history_row_markup({row.tooltip, row.method, row.url, row.detail, row.background,
                                    row.badge, row.foreground, row.time}));
            if (!loaded) {
                // A return, because a break would leave only the inner loop; it also passes by the
                // counter, which would count rows that were never parsed.
                state.SkipWithError("a row failed to load");
                return;
            }
        }
        pt::process_events();
    }
    // The rate is rows per second of measured time, and kInvert turns it into seconds per row: 10
    // iterations of 500 rows in 2 s give 2500 rows per second, reported as 0.0004 s.
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(rows.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(history_row_parse)->Unit(benchmark::kMillisecond);

// N rows into the list of a shown history window; 500 is what one refresh builds at most.
void history_rows(benchmark::State& state) {
    // The window and its list are made once per run, outside the timed loop. Only clearing,
    // filling and the event processing that follows are measured.
    const auto root = load_markup<platform::Grid>(history_window_markup());
    if (!root) {
        state.SkipWithError("the history window failed to load");
        return;
    }
    const auto list = root->FindNameAs<platform::ListView>("HistoryList");
    auto window = platform::Window::Create();
    if (!list || !window.Content(*root) || !window.AppWindow().Resize({960, 680}) ||
        !window.Activate()) {
        state.SkipWithError("the history window could not be shown");
        return;
    }
    // Handles the events of showing the window now, so that they are not charged to the first
    // iteration.
    pt::process_events();
    const auto& all_rows = sample_rows();
    const auto count = static_cast<std::size_t>(state.range(0));
    // A view of the first rows, not a copy. The min keeps it inside the vector if an Arg above the
    // stored number is added.
    const std::span rows(all_rows.data(), std::min(count, all_rows.size()));
    for (auto _ : state) {
        // Takes out the rows of the previous iteration, so the list never holds more than one set.
        // From the second iteration on this is part of the time, as it is in a refresh.
        if (!list->Items().Clear()) {
            state.SkipWithError("clearing the list failed");
            break;
        }
        for (const auto& row : rows) {
            const auto loaded = load_markup<platform::UIElement>(
                history_row_markup({row.tooltip, row.method, row.url, row.detail, row.background,
                                    row.badge, row.foreground, row.time}));
            if (!loaded || !list->Items().Append(*loaded)) {
                state.SkipWithError("a row failed to load");
                return;
            }
        }
        // Inside the loop on purpose: the work that the new rows queued for the event loop belongs
        // to the cost of a refresh.
        pt::process_events();
    }
    // Uses the length of the span rather than the Arg, so the figure per row stays right if the
    // span was cut short.
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(rows.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    (void)window.Close();
    pt::process_events();
}
BENCHMARK(history_rows)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own instead of the library's, because the application and the rows must exist
// before the first benchmark runs.
int main(int argc, char** argv) {
    const char* history = nullptr;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The prefix is 10 characters long, hence the + 10 below. The option is kept out of args,
        // which go to the benchmark library; history points into argv, which lives as long as the
        // process.
        if (arg.starts_with("--history=")) {
            history = argv[i] + 10;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    pt::ensure_test_application();
    load_rows(history);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

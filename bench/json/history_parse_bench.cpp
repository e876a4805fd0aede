// Parses every line of the history log named by QUORVEL_HISTORY_FILE as a HistoryEntry,
// in process on one thread; reports bytes per second over the whole log.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_json.h"

namespace {

// The views in lines point into text, so text must stay unchanged and in place once lines is
// filled.
struct HistoryLog {
    std::string text;
    std::vector<std::string_view> lines;
};

// The file is read on the first call only; later calls return the same pointer, null included. The
// log is never freed, so the views stay valid until the process ends.
const HistoryLog* load_log() {
    static const HistoryLog* log = [] {
        const char* path = std::getenv("QUORVEL_HISTORY_FILE");
        if (path == nullptr) {
            return static_cast<HistoryLog*>(nullptr);
        }
        auto* loaded = new HistoryLog;
        std::ifstream file(path, std::ios::binary);
        loaded->text.assign(std::istreambuf_iterator<char>(file), {});
        std::string_view rest = loaded->text;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            loaded->lines.push_back(rest.substr(0, end));
            // The npos test ends the loop after a last line without a newline: end + 1 would wrap
            // to 0 and rest would never shrink. "a\n\nb\n" gives "a", "" and "b", with no extra
            // line after the final newline.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return loaded;
    }();
    return log;
}

void parse_history_lines(benchmark::State& state) {
    const HistoryLog* log = load_log();
    // A file that cannot be opened leaves the text empty, so it ends here just like an unset
    // variable.
    if (log == nullptr || log->lines.empty()) {
        state.SkipWithError("set QUORVEL_HISTORY_FILE to a history log");
        return;
    }
    std::size_t failures = 0;
    for (auto _ : state) {
        for (std::string_view line : log->lines) {
            auto entry = quorvel::read_history_entry(line, quorvel::plain_secret_codec());
            failures += entry ? 0U : 1U;
            benchmark::DoNotOptimize(entry);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(log->text.size()));
    state.counters["lines"] = static_cast<double>(log->lines.size());
    // failures adds up over all iterations, so dividing gives the count for one pass: 3 bad lines
    // over 10 iterations make 30, reported as 3.
    state.counters["failed_lines"] =
        static_cast<double>(failures) / static_cast<double>(state.iterations());
}

BENCHMARK(parse_history_lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

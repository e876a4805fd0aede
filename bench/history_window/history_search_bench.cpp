// Searching a history log as the history window does: the index is built once when the window
// reads the log, then every keystroke matches the whole list.
//
// quorvel_history_search_bench --history=FILE [benchmark flags]
// FILE is a history log such as gen_history.py writes; it is read with the program's own
// reader. In a log from that generator "beef" and "refund/1" match a few hundred entries,
// "user-agent" about a third and "zqxj-no-match" none.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "history_window/history_search.h"
#include "history_window/search_index.h"
#include "records/secret_codec.h"
#include "storage/history_reader.h"

namespace {

using namespace quorvel;

struct Loaded {
    std::vector<HistoryEntry> history;
    SearchIndex index;
};

Loaded& loaded() {
    static Loaded data;
    return data;
}

// The resident set now, from /proc, in bytes.
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double peak_resident_bytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

std::string ratio(double bytes, double file_bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MB, %.2fx the file", bytes / 1e6, bytes / file_bytes);
    return text;
}

// Reads the log newest first, as the window gets it, builds the index once and records what
// each costs in memory.
bool load(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(path);
        return false;
    }
    const auto file_bytes = static_cast<double>(::lseek(fd, 0, SEEK_END));
    ::lseek(fd, 0, SEEK_SET);
    const double before = resident_bytes();
    Loaded& data = loaded();
    data.history = read_history_entries(fd, plain_secret_codec(), history_reader_threads());
    ::close(fd);
    std::ranges::reverse(data.history);
    const double with_history = resident_bytes();
    data.index = SearchIndex(data.history, history_reader_threads());
    const double with_index = resident_bytes();
    benchmark::AddCustomContext("history", std::to_string(data.history.size()) + " entries, " +
                                               ratio(file_bytes, file_bytes));
    benchmark::AddCustomContext("entries in memory", ratio(with_history - before, file_bytes));
    benchmark::AddCustomContext("index (own count)",
                                ratio(static_cast<double>(data.index.memory_bytes()), file_bytes));
    benchmark::AddCustomContext("index (resident)", ratio(with_index - with_history, file_bytes));
    benchmark::AddCustomContext("entries and index", ratio(with_index - before, file_bytes));
    benchmark::AddCustomContext("peak of the process", ratio(peak_resident_bytes(), file_bytes));
    return !data.history.empty();
}

// Built on the threads the history reader uses (one per allowed core, at most 8), and on one.
void build_index(benchmark::State& state) {
    const auto& history = loaded().history;
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const SearchIndex index(history, threads == 0 ? history_reader_threads() : threads);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(build_index)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One keystroke: normalise the query and find every match, keeping the first 500.
void keystroke(benchmark::State& state, std::string_view query) {
    const SearchIndex& index = loaded().index;
    std::size_t matches = 0;
    for (auto _ : state) {
        const ShownRows rows = index.shown_rows(query);
        matches = rows.matches;
        benchmark::DoNotOptimize(rows.indices.data());
    }
    state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK_CAPTURE(keystroke, few_hundred_beef, "beef")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, few_hundred_refund, "refund/1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, none, "zqxj-no-match")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, a_third, "user-agent")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, one_letter, "q")->Unit(benchmark::kMillisecond);

// The same keystroke lowering every searched text again, as matching without the index does.
void keystroke_without_index(benchmark::State& state) {
    const auto& history = loaded().history;
    for (auto _ : state) {
        const ShownRows rows = shown_rows(history, "zqxj-no-match");
        benchmark::DoNotOptimize(rows.matches);
    }
}
BENCHMARK(keystroke_without_index)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view flag = "--history=";
    const char* path = nullptr;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(flag)) {
            path = argv[i] + flag.size();
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (path == nullptr) {
        std::fprintf(stderr, "usage: %s --history=FILE [benchmark flags]\n", argv[0]);
        return 2;
    }
    if (!load(path)) {
        std::fprintf(stderr, "no entries read from %s\n", path);
        return 1;
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Timed driver for the history log.
//   quorvel_storage_bench read LOG [REPEAT]   read_history of LOG: time, MB/s, peak memory
//   quorvel_storage_bench append [COUNT]      append_history_entry cost with sealed secrets
// The data folder is a fresh temporary folder; LOG is linked into it, never modified.
// To measure appends with the key in a real Secret Service, run it through
// tests/secrets/run_with_keyring.sh; the first append then includes the one keyring lookup.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "records/records.h"
#include "storage/data_folder.h"
#include "storage/history_log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A high-water mark in KiB on Linux, which never falls during the process. Readings before and
// after a step show only whether that step set a new peak.
long peak_rss_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// mkdtemp replaces the X's in place, which is why the pattern is a mutable string. The returned
// folder is the caller's to remove.
fs::path fresh_data_folder() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    const fs::path base = ::mkdtemp(pattern.data());
    ::setenv("LOCALAPPDATA", base.c_str(), 1);
    fs::create_directories(quorvel::data_folder_path());
    return base;
}

int bench_read(const fs::path& log, int repeat) {
    const fs::path base = fresh_data_folder();
    // The target is made absolute because a relative link would be resolved from the data folder
    // and not from the directory the program was started in.
    fs::create_symlink(fs::absolute(log), quorvel::history_log_path());
    const double megabytes = static_cast<double>(fs::file_size(log)) / 1e6;
    // Taken before the first read, so it stands for what the process needs without any history
    // loaded.
    const long rss_before = peak_rss_kib();
    std::vector<double> times;
    std::size_t entries = 0;
    for (int i = 0; i < repeat; ++i) {
        const auto start = Clock::now();
        const std::vector<quorvel::HistoryEntry> history = quorvel::read_history();
        // The time is taken while history is still alive, so freeing it is not counted. It is gone
        // before the next round, so two rounds' results are never held together.
        times.push_back(seconds_since(start));
        entries = history.size();
    }
    std::ranges::sort(times);
    const double best = times.front();
    // With an even number of rounds this is the upper of the two middle times: of 4 sorted values
    // it takes the third.
    const double median = times[times.size() / 2];
    std::printf("read_history: %zu entries, %.1f MB, best %.3f s, median %.3f s (%.0f MB/s)\n",
                entries, megabytes, best, median, megabytes / best);
    // The factor is the whole process's peak over the file size, not the growth. A peak of 200 MB
    // for a 100 MB log prints as 2.00, baseline included.
    std::printf("peak memory: %.1f MB before, %.1f MB after (%.2f x file size)\n",
                static_cast<double>(rss_before) / 1024.0,
                static_cast<double>(peak_rss_kib()) / 1024.0,
                static_cast<double>(peak_rss_kib()) * 1024.0 / (megabytes * 1e6));
    // Removes the link and not the log it points to, since remove_all does not follow symbolic
    // links.
    fs::remove_all(base);
    return 0;
}

// The number makes each entry's timestamp and URL differ, while the headers, secrets and body stay
// the same so that every append has like work.
quorvel::HistoryEntry typical_entry(int i) {
    quorvel::HistoryEntry entry;
    entry.timestamp = 1'700'000'000 + i;
    entry.method = "POST";
    entry.url = "https://api.example.com/v1/orders/" + std::to_string(i);
    entry.headers = {{"Accept", "application/json", true},
                     {"Content-Type", "application/json", true}};
    entry.auth.kind = quorvel::AuthKind::Bearer;
    // Password, token and value are all filled although the kind is Bearer, which gives the three
    // secrets that bench_append's output speaks of.
    entry.auth.password = "basic-password";
    entry.auth.token = "eyJhbGciOiJIUzI1NiJ9.bench-token";
    entry.auth.value = "api-key-value";
    entry.body_type = "JSON";
    entry.body = R"({"name": "widget", "count": 3, "tags": ["a", "b"]})";
    entry.status = 200;
    entry.elapsed_ms = 42;
    return entry;
}

int bench_append(int count) {
    const fs::path base = fresh_data_folder();
    auto start = Clock::now();
    // The first append is timed alone because it carries the one key lookup, which would distort
    // the average of the rest.
    if (!quorvel::append_history_entry(typical_entry(0))) {
        std::fprintf(stderr, "first append failed\n");
        return 1;
    }
    const double first = seconds_since(start);
    start = Clock::now();
    // Starts at 1, as entry 0 is already written, so exactly count appends are timed. Building
    // each entry falls inside the time too.
    for (int i = 1; i <= count; ++i) {
        if (!quorvel::append_history_entry(typical_entry(i))) {
            std::fprintf(stderr, "append %d failed\n", i);
            return 1;
        }
    }
    const double rest = seconds_since(start);
    // The total is in seconds, so 1 s over 20,000 appends prints as 50.0 us each.
    std::printf(
        "append_history_entry: first call %.3f ms (includes the one key lookup), "
        "then %.1f us per append over %d appends (open, one write, close; 3 secrets "
        "sealed)\n",
        first * 1e3, rest / count * 1e6, count);
    fs::remove_all(base);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // A read without a LOG matches neither mode and falls through to the usage text and exit
    // status 2.
    if (mode == "read" && argc > 2) {
        return bench_read(argv[2], argc > 3 ? std::atoi(argv[3]) : 5);
    }
    if (mode == "append") {
        return bench_append(argc > 2 ? std::atoi(argv[2]) : 20000);
    }
    std::fprintf(stderr, "usage: %s read LOG [REPEAT] | append [COUNT]\n", argv[0]);
    return 2;
}

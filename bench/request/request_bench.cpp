// Side-by-side timings of send_request against a bare libcurl easy transfer of the same
// response from a local server: a 1 KB response (per-send overhead) and a gzip-encoded JSON
// document (download, decoding and UTF-8 repair), plus the peak memory of the latter.
//
// Usage: quorvel_request_bench JSON_FILE [ROUNDS]
// Each large transfer runs in a child process of its own so that its peak RSS is its own.
#include <curl/curl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "request/http_send.h"
#include "server_process.h"

// POSIX leaves the declaration of this variable to the program. spawn_child passes it to
// posix_spawn so that each child runs with the parent's environment.
extern char** environ;

namespace {

using quorvel::bench::median;

using Clock = std::chrono::steady_clock;
using quorvel::testing_support::ServerProcess;

// libcurl calls this once for each decoded chunk, with the pointer set as CURLOPT_WRITEDATA. It
// must return the number of bytes it was given, since libcurl takes any other number as a write
// error and aborts the transfer.
std::size_t append_body(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The baseline: a fresh easy handle per transfer, gzip decoding on, the body into a string.
std::size_t bare_transfer(const std::string& url) {
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // libcurl both asks for gzip and undoes it before append_body sees the data, so body.size() is
    // the decoded length, which large_document can compare with the file's size.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    // Only transport errors end up here. An HTTP error status still counts as CURLE_OK, because
    // CURLOPT_FAILONERROR is not set.
    if (code != CURLE_OK) {
        std::fprintf(stderr, "bare transfer failed: %s\n", curl_easy_strerror(code));
        std::exit(1);
    }
    return body.size();
}

// The signature matches bare_transfer so that small_responses can hand either one to the same
// timing code. Any failure ends the process, so a returned size belongs to a completed send.
std::size_t our_transfer(const std::string& url) {
    quorvel::OutgoingRequest request;
    request.method = "GET";
    request.url = url;
    const quorvel::SendOutcome outcome = quorvel::send_request(request);
    if (!outcome) {
        std::fprintf(stderr, "send_request failed: %s\n", outcome.error().c_str());
        std::exit(1);
    }
    return outcome->size;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// User plus system time of all threads of this process since it started, so a caller needs the
// difference of two readings. A timeval of 1 s and 250,000 us becomes 1.25.
double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Child mode: one large transfer, then "seconds peak_kib size" on stdout.
int run_child(const std::string& mode, const std::string& url) {
    // The clock starts inside the child, so the cost of spawning it and of curl_global_init in
    // main stays out of the figure.
    const Clock::time_point start = Clock::now();
    const std::size_t size = mode == "ours" ? our_transfer(url) : bare_transfer(url);
    const double seconds = seconds_since(start);
    // Read after the transfer, because ru_maxrss is the highest resident size so far. Linux gives
    // it in KiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%f %ld %zu\n", seconds, usage.ru_maxrss, size);
    return 0;
}

// What a child reports in its one line of output, in the same order as run_child prints it.
struct ChildFigures {
    double seconds = 0;
    long peak_kib = 0;
    std::size_t size = 0;
};

// Runs this same program in child mode and reads its figures back through a pipe. A child that
// prints nothing, or something other than three numbers, ends the whole benchmark.
ChildFigures spawn_child(const char* self, const char* mode, const std::string& url) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, so the printf in run_child reaches the read
    // below. The read end is of no use to the child and is closed there.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string child_flag = "--child";
    std::string mode_arg = mode;
    std::string url_arg = url;
    std::string self_arg = self;
    // posix_spawn takes pointers to non-const characters, hence the string copies above, which
    // must live until the call returns. The four arguments before the null are what main tests for
    // with argc == 4.
    char* argv[] = {self_arg.data(), child_flag.data(), mode_arg.data(), url_arg.data(), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end before reading. While it stayed open, a child
    // that died without printing would leave the read waiting for ever instead of returning 0.
    close(fds[1]);
    char buffer[256] = {};
    // One read is enough for the short line, which the child's stdio writes out in one go when it
    // exits. The zeroed buffer and the spare byte keep the text terminated for sscanf.
    const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    ChildFigures figures;
    if (got <= 0 || std::sscanf(buffer, "%lf %ld %zu", &figures.seconds, &figures.peak_kib,
                                &figures.size) != 3) {
        std::fprintf(stderr, "child %s failed\n", mode);
        std::exit(1);
    }
    return figures;
}

// Both sides run in this process and take turns, so they share the server and the machine's state.
// Wall times are kept one by one for the median, while CPU time is only summed.
void small_responses(const ServerProcess& server, int rounds) {
    const std::string url = server.url("/body?bytes=1024");
    // The default of 5 rounds gives 1,000 sends for each side.
    const int sends = rounds * 200;
    for (int i = 0; i < 50; ++i) {  // warm-up
        bare_transfer(url);
        our_transfer(url);
    }
    std::vector<double> bare;
    std::vector<double> ours;
    double bare_cpu = 0;
    double ours_cpu = 0;
    // One send's wall time; its client CPU time is added to cpu.
    const auto timed = [&url](std::size_t (*transfer)(const std::string&), double& cpu) {
        // The CPU readings sit outside the wall-clock interval, so the getrusage calls do not
        // lengthen the measured send.
        const double cpu_before = cpu_seconds();
        const Clock::time_point start = Clock::now();
        transfer(url);
        const double seconds = seconds_since(start);
        cpu += cpu_seconds() - cpu_before;
        return seconds;
    };
    // Sends alternate one by one, and which side goes first alternates too, so that the
    // server's ups and downs fall on both alike; medians drop the occasional stall.
    for (int i = 0; i < sends; ++i) {
        if (i % 2 == 0) {
            bare.push_back(timed(bare_transfer, bare_cpu));
            ours.push_back(timed(our_transfer, ours_cpu));
        } else {
            ours.push_back(timed(our_transfer, ours_cpu));
            bare.push_back(timed(bare_transfer, bare_cpu));
        }
    }
    const double bare_ms = median(bare) * 1000;
    const double ours_ms = median(ours) * 1000;
    std::printf("1 KB response, median of %d interleaved sends each:\n", sends);
    std::printf("  bare libcurl  %.3f ms/send (client CPU %.3f ms/send)\n", bare_ms,
                bare_cpu / sends * 1000);
    // The wall figure is a median but the CPU figure is a mean, the total divided by the number of
    // sends, so a few slow sends can move the second and not the first.
    std::printf("  send_request  %.3f ms/send (client CPU %.3f ms/send)\n", ours_ms,
                ours_cpu / sends * 1000);
    std::printf("  ratio %.3f (target <= 1.1)\n", ours_ms / bare_ms);
}

// Every transfer gets a fresh child, since a process's peak memory never goes down and a second
// transfer in it would inherit the first one's peak.
void large_document(const char* self, const ServerProcess& server, std::size_t file_size,
                    int rounds) {
    const std::string url = server.url("/file?gzip=1");
    std::vector<double> bare;
    std::vector<double> ours;
    long bare_peak = 0;
    long ours_peak = 0;
    for (int round = 0; round < rounds; ++round) {
        const ChildFigures b = spawn_child(self, "bare", url);
        const ChildFigures o = spawn_child(self, "ours", url);
        // Both sizes must equal the file on disk, which shows that each side received and decoded
        // the whole document. Timings of a short or altered body would not be comparable.
        if (b.size != file_size || o.size != file_size) {
            std::fprintf(stderr, "size mismatch: %zu %zu %zu\n", b.size, o.size, file_size);
            std::exit(1);
        }
        bare.push_back(b.seconds);
        ours.push_back(o.seconds);
        // Times are reduced to a median, but memory keeps the worst round, since the target is a
        // ceiling.
        bare_peak = std::max(bare_peak, b.peak_kib);
        ours_peak = std::max(ours_peak, o.peak_kib);
    }
    const double mib = static_cast<double>(file_size) / (1024 * 1024);
    std::printf("%.1f MiB JSON served gzip-encoded, median of %d rounds:\n", mib, rounds);
    std::printf("  bare libcurl  %.3f s, peak RSS %.1f MiB\n", median(bare),
                static_cast<double>(bare_peak) / 1024.0);
    // The peak is the child's whole resident size, program and libraries included. With a 40 MiB
    // file, a peak of 81,920 KiB is 80 MiB and prints as 2.00x.
    std::printf("  send_request  %.3f s, peak RSS %.1f MiB (%.2fx body, target <= 2.5)\n",
                median(ours), static_cast<double>(ours_peak) / 1024.0,
                static_cast<double>(ours_peak) * 1024.0 / static_cast<double>(file_size));
    std::printf("  time ratio %.3f (target <= 1.2)\n", median(ours) / median(bare));
}

}  // namespace

int main(int argc, char** argv) {
    // Done before the child branch so that parent and child both have libcurl ready before their
    // first easy handle and outside their timings.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Tested before anything else is started, so a child uses the parent's server through the URL
    // it was given and never launches one of its own.
    if (argc == 4 && std::string(argv[1]) == "--child") {
        return run_child(argv[2], argv[3]);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s JSON_FILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    // The server is given the same JSON file that is measured below, and it stays up until main
    // returns, after the last child has finished.
    const ServerProcess server({quorvel::testing_support::system_python,
                                QUORVEL_TEST_SERVERS_DIR "/raw_server.py", "--file", argv[1]});
    if (server.port() == 0) {
        std::fprintf(stderr, "server: %s\n", server.error().c_str());
        return 1;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    std::fseek(file, 0, SEEK_END);
    const auto file_size = static_cast<std::size_t>(std::ftell(file));
    std::fclose(file);
    std::printf("cores: %ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    small_responses(server, rounds);
    // Linux resolves this path to the running executable, so the children are the same binary
    // whatever argv[0] or the working directory is.
    large_document("/proc/self/exe", server, file_size, rounds);
    return 0;
}

// A large sparse file sent as the whole body and as a multipart part, beside the curl tool
// doing the same (`curl -T`, `curl -F`) to the same loopback sink: the rate of each and how much
// this process's memory grew while sending.
//
// Usage: quorvel_upload_bench [SIZE_MIB] [ROUNDS]   (defaults: 1024 MiB, 3 rounds)
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "request/http_send.h"
#include "request/streamed_assembly.h"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel::bench::median;

// A sink on 127.0.0.1: reads each request's head and Content-Length bytes of body, discarding
// them, and answers 204. One connection at a time, on a thread of its own.
class Sink {
  public:
    // The port is left at 0 so that the kernel picks a free one, and getsockname then reads it
    // back into address. The socket is listening before the constructor returns, so a client may
    // connect at once and wait in the queue.
    Sink() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::perror("sink");
            std::exit(1);
        }
        port_ = ntohs(address.sin_port);
        // Started last, because serve uses listener_ from its first line.
        thread_ = std::thread([this] { serve(); });
    }
    // On Linux the shutdown makes a blocked accept4 fail, which is how serve learns to return.
    // Without that, the join would wait for ever, and destroying a thread that was not joined
    // would terminate the program.
    ~Sink() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    [[nodiscard]] std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/upload";
    }
    [[nodiscard]] unsigned long long last_body() const { return last_body_; }

  private:
    void serve() {
        // One buffer of 1 MiB serves all connections. Body bytes are overwritten and never stored,
        // which keeps the sink's own share of the process's memory steady while run_ours measures
        // growth.
        std::vector<char> buffer(1 << 20);
        for (;;) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                return;
            }
            std::string head;
            unsigned long long body = 0;
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(connection, buffer.data(), buffer.size(), 0);
                if (got <= 0) {
                    break;
                }
                // A recv can bring the end of the head and the start of the body together, so head
                // may hold body bytes too. They are counted below.
                head.append(buffer.data(), static_cast<std::size_t>(got));
            }
            const std::size_t end = head.find("\r\n\r\n");
            unsigned long long length = 0;
            // Covers the two spellings searched for. If neither is found, length stays 0 and no
            // more body is read.
            for (const char* name : {"Content-Length: ", "content-length: "}) {
                if (const std::size_t at = head.find(name); at != std::string::npos) {
                    // stoull stops at the first character that is not a digit, here the carriage
                    // return, so the rest of the head does no harm.
                    length = std::stoull(head.substr(at + std::strlen(name)));
                }
            }
            // Body bytes that came with the head: if 200 bytes were read and the blank line's
            // marker starts at 150, then 200 - 150 - 4 = 46 are already in.
            body = end == std::string::npos ? 0 : head.size() - end - 4;
            while (body < length) {
                const ssize_t got = ::recv(connection, buffer.data(), buffer.size(), 0);
                if (got <= 0) {
                    break;
                }
                body += static_cast<unsigned long long>(got);
            }
            last_body_ = body;
            // The answer goes out only after the body loop, so the client's time covers the whole
            // upload. Closing each connection makes every send open a new one, for curl and
            // send_request alike.
            const std::string answer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
            // MSG_NOSIGNAL turns a write to a client that has gone into an error, where the
            // default SIGPIPE would kill the process.
            static_cast<void>(::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL));
            ::close(connection);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<unsigned long long> last_body_{0};
};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The command goes through the shell and the call waits for it, so the time includes starting the
// shell and the curl process. A non-zero exit status stops the benchmark.
double run_curl(const std::string& arguments) {
    const std::string command = "curl -s -o /dev/null " + arguments;
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return seconds_since(start);
}

struct OurRun {
    double seconds;
    double growth_mib;
};

// The order matters: the peak is reset, then the current resident size is taken as the baseline,
// then the request is sent. The growth is the peak during the send less that baseline, so 20 MiB
// before and a peak of 28 MiB gives 8.
OurRun run_ours(const quorvel::OutgoingRequest& request) {
    quorvel::bench::reset_peak_memory();
    const double before = quorvel::bench::memory_bytes("VmRSS");
    const auto start = Clock::now();
    const quorvel::SendOutcome outcome = quorvel::send_request(request);
    const double seconds = seconds_since(start);
    // 204 is the sink's only answer, so another status means that something else replied.
    if (!outcome || outcome->status != 204) {
        std::fprintf(stderr, "send failed: %s\n",
                     outcome ? "unexpected status" : outcome.error().c_str());
        std::exit(1);
    }
    return {seconds, (quorvel::bench::memory_bytes("VmHWM") - before) / (1024.0 * 1024.0)};
}

// Rates come from the median time, so 1,024 MiB in a median of 0.5 s is 2,048 MiB/s. Memory growth
// is the largest of all rounds, because its target is a ceiling.
void report(const char* name, double size_mib, const std::vector<double>& curl,
            const std::vector<OurRun>& ours) {
    std::vector<double> our_seconds;
    double growth = 0;
    for (const OurRun& run : ours) {
        our_seconds.push_back(run.seconds);
        growth = std::max(growth, run.growth_mib);
    }
    const double curl_rate = size_mib / median(curl);
    const double our_rate = size_mib / median(our_seconds);
    std::printf("== %s, %.0f MiB, median of %zu rounds\n", name, size_mib, curl.size());
    std::printf("  curl     %8.0f MiB/s\n", curl_rate);
    std::printf("  quorvel  %8.0f MiB/s   ratio %.3f (target >= 0.9)\n", our_rate,
                our_rate / curl_rate);
    std::printf("  memory growth while sending: %.1f MiB (target <= 16)\n", growth);
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned long long size_mib = argc > 1 ? std::stoull(argv[1]) : 1024;
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 3;
    // The process id in the name keeps two runs at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quorvel-upload-" + std::to_string(getpid()));
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(file).close();
    // The shift turns MiB into bytes, 1,024 into 1,073,741,824. On file systems with sparse files
    // the new length is a hole that reads as zeros and takes almost no disk space.
    std::filesystem::resize_file(file, size_mib << 20);
    const Sink sink;

    quorvel::OutgoingRequest body;
    body.method = "PUT";
    body.url = sink.url();
    quorvel::attach_streamed_body(body, quorvel::file_body_position, {}, file.string());
    quorvel::OutgoingRequest form;
    form.method = "POST";
    form.url = sink.url();
    const quorvel::FormPart part{"file", "", file.string(), std::nullopt, "", true};
    quorvel::attach_streamed_body(form, quorvel::multipart_body_position, {&part, 1}, "");

    std::vector<double> curl_body, curl_form;
    std::vector<OurRun> our_body, our_form;
    // curl and send_request alternate within a round, so a slow spell of the machine falls on
    // both. The two prepared requests are reused in every round.
    for (int round = 0; round < rounds; ++round) {
        // The path stands in single quotes because the shell parses this command, and a temporary
        // folder's name may contain spaces.
        curl_body.push_back(run_curl("-T '" + file.string() + "' " + sink.url()));
        our_body.push_back(run_ours(body));
        curl_form.push_back(run_curl("-F 'file=@" + file.string() + "' " + sink.url()));
        our_form.push_back(run_ours(form));
    }
    std::filesystem::remove(file);
    report("file as the body (curl -T)", static_cast<double>(size_mib), curl_body, our_body);
    report("file as a multipart part (curl -F)", static_cast<double>(size_mib), curl_form,
           our_form);
    return 0;
}

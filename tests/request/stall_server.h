#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace quorvel::testing_support {

// A server on 127.0.0.1 that holds a client in one stage of an exchange, on a thread of its own,
// until it is destroyed. It counts the connections the client has closed.
class StallServer {
  public:
    enum class Stall {
        Connect,  // never accepts, its backlog full: the client's connect never completes
        Answer,   // accepts and reads everything, never writes (over TLS: stuck in the handshake)
        Read,     // accepts and never reads: a large request body stops in the sending
        Body,     // reads the request head, sends a head announcing 1 MB, then one byte a second
    };

    explicit StallServer(Stall stall);
    ~StallServer();
    StallServer(const StallServer&) = delete;
    StallServer& operator=(const StallServer&) = delete;

    // 0 when the server could not start.
    [[nodiscard]] int port() const { return port_; }
    // "{scheme}://127.0.0.1:{port}{path}".
    [[nodiscard]] std::string url(std::string_view path, std::string_view scheme = "http") const;
    // Connections accepted so far.
    [[nodiscard]] int accepted() const { return accepted_.load(); }
    // Waits until `count` accepted connections have been closed by the client, for at most
    // `limit`; true when they have.
    [[nodiscard]] bool wait_for_closed(int count, std::chrono::milliseconds limit) const;

  private:
    void serve();

    Stall stall_;
    int listener_ = -1;
    int port_ = 0;
    int fillers_[2] = {-1, -1};  // the connections that fill the backlog of Stall::Connect
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> closed_{0};
    std::thread thread_;
};

}  // namespace quorvel::testing_support

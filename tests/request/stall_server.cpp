/*
 * Listens on a free loopback port and holds clients at the stage chosen by stall_. For
 * Stall::Connect the constructor fills the accept queue itself and no thread runs; for the other
 * stages a thread runs serve(), a poll loop that accepts, reads or trickles bytes. That thread
 * alone handles the held connections and reports to callers through atomic counters. The
 * destructor sets stopping_ and joins before it closes the listener, since the loop polls that
 * descriptor until it ends.
 */
#include "stall_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace quorvel::testing_support {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// A connection the server holds, and how far its exchange has come.
struct Held {
    int fd = -1;
    std::string head;  // the request head so far (Stall::Body)
    bool answering = false;
    Clock::time_point next_byte{};
};

constexpr std::string_view body_head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";

}  // namespace

StallServer::StallServer(Stall stall) : stall_(stall) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose a free port; getsockname below writes the chosen one back into
    // address.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, stall == Stall::Connect ? 0 : 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    if (stall == Stall::Connect) {
        // With a backlog of 0 one connection fills the queue; the kernel then drops every
        // further SYN, so a connect waits for retransmissions that are never answered.
        for (int& filler : fillers_) {
            // Non-blocking, because a connect that finds the queue full would otherwise hold up
            // the constructor.
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const sockaddr_in target = loopback(port_);
            static_cast<void>(
                connect(filler, reinterpret_cast<const sockaddr*>(&target), sizeof target));
        }
        usleep(100'000);  // lets the first filler's handshake complete into the queue
        return;
    }
    thread_ = std::thread([this] { serve(); });
}

StallServer::~StallServer() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    for (int filler : fillers_) {
        if (filler >= 0) {
            close(filler);
        }
    }
    if (listener_ >= 0) {
        close(listener_);
    }
}

std::string StallServer::url(std::string_view path, std::string_view scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

bool StallServer::wait_for_closed(int count, std::chrono::milliseconds limit) const {
    const auto give_up = Clock::now() + limit;
    // Only serve() raises closed_, so with Stall::Connect a count above 0 always runs into the
    // limit.
    while (closed_.load() < count) {
        if (Clock::now() > give_up) {
            return false;
        }
        usleep(2'000);
    }
    return true;
}

void StallServer::serve() {
    std::vector<Held> held;
    while (!stopping_) {
        // Rebuilt each round so that the listener is entry 0 and held[i] is entry i + 1.
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const Held& connection : held) {
            // A connection that is never read still reports the client's reset or close.
            const short events = stall_ == Stall::Read ? POLLRDHUP : POLLIN | POLLRDHUP;
            watched.push_back({connection.fd, events, 0});
        }
        // The 20 ms timeout lets the loop notice stopping_ and send due bytes even when no socket
        // has news.
        poll(watched.data(), watched.size(), 20);
        if ((watched[0].revents & POLLIN) != 0) {
            const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                if (stall_ == Stall::Read) {
                    const int small = 4096;  // a small window fills after a few segments
                    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
                }
                held.push_back(Held{.fd = fd, .head = {}});
                ++accepted_;
            }
        }
        // Walks backwards, so erasing entry i moves only entries already handled and the rest
        // still match watched.
        for (std::size_t i = held.size(); i-- > 0;) {
            Held& connection = held[i];
            // A connection accepted in this round has no entry yet: with one held before, watched
            // has 2 entries, so i = 1 gets no events.
            const short revents =
                watched.size() > i + 1 ? watched[i + 1].revents : static_cast<short>(0);
            // For Stall::Read the half-close must count here, as no recv is made that could return
            // 0.
            bool gone = (revents & (POLLHUP | POLLERR)) != 0 ||
                        (stall_ == Stall::Read && (revents & POLLRDHUP) != 0);
            if (!gone && (revents & POLLIN) != 0) {
                char buffer[65536];
                const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
                gone = got <= 0;
                if (got > 0 && stall_ == Stall::Body && !connection.answering) {
                    // The head may arrive in pieces, so the blank line is searched for in
                    // everything gathered so far.
                    connection.head.append(buffer, static_cast<std::size_t>(got));
                    if (connection.head.find("\r\n\r\n") != std::string::npos) {
                        connection.answering = true;
                        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a
                        // SIGPIPE that would end the process.
                        gone = send(connection.fd, body_head.data(), body_head.size(),
                                    MSG_NOSIGNAL) < 0;
                        // Due at once: the first body byte goes out in this same round, the next a
                        // second later.
                        connection.next_byte = Clock::now();
                    }
                }
            }
            if (!gone && connection.answering && Clock::now() >= connection.next_byte) {
                gone = send(connection.fd, "x", 1, MSG_NOSIGNAL) < 0;
                connection.next_byte = Clock::now() + std::chrono::seconds(1);
            }
            if (gone) {
                close(connection.fd);
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
                ++closed_;
            }
        }
    }
    // Connections still held at shutdown are closed without raising closed_, which counts client
    // closes.
    for (const Held& connection : held) {
        close(connection.fd);
    }
}

}  // namespace quorvel::testing_support

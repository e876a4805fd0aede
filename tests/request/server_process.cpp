/*
 * Runs a child program with its standard output on a pipe and learns its port from the first line
 * the child writes. The constructor does the whole start: it spawns, waits for that line, parses
 * it, and leaves either a positive port_ or port_ 0 with error_ set. The destructor kills and
 * reaps the child whenever pid_ is positive, also when the child ran but reported no port.
 */
#include "server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>

namespace quorvel::testing_support {
namespace {

constexpr int start_timeout_ms = 15'000;

// Reads the first line the child writes, waiting at most the start timeout.
std::string read_first_line(int fd) {
    std::string line;
    char ch = 0;
    // The cap ends the loop even if no newline comes; whatever was read by then is returned.
    while (line.size() < 64) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, start_timeout_ms) <= 0 || read(fd, &ch, 1) != 1 || ch == '\n') {
            break;
        }
        line.push_back(ch);
    }
    return line;
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> argv) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        error_ = std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    // Request logs would bury the test output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end, or read() would never see end of file when the child exits
    // without a line.
    close(pipe_fds[1]);
    if (spawned != 0) {
        // A failed spawn leaves pid_ unspecified, and the destructor must not signal a stray
        // process.
        pid_ = -1;
        error_ = std::strerror(spawned);
        close(pipe_fds[0]);
        return;
    }
    const std::string line = read_first_line(pipe_fds[0]);
    close(pipe_fds[0]);
    // from_chars stops at the first non-digit, so "8080\r" still yields 8080, while an empty line
    // is an error.
    const auto parsed = std::from_chars(line.data(), line.data() + line.size(), port_);
    if (parsed.ec != std::errc{} || port_ <= 0) {
        port_ = 0;
        error_ = "server did not report a port (got \"" + line + "\")";
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string ServerProcess::url(std::string_view path, std::string_view scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace quorvel::testing_support

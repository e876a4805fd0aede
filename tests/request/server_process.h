#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::testing_support {

// A local server process started for the duration of a test suite or benchmark. The program
// prints its port on its first output line; the destructor terminates and reaps it.
class ServerProcess {
  public:
    // Starts argv (argv[0] is a path). port() is 0 when the start failed; error() says why.
    explicit ServerProcess(std::vector<std::string> argv);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] const std::string& error() const { return error_; }
    // "http://127.0.0.1:{port}{path}" (or https with the given scheme).
    [[nodiscard]] std::string url(std::string_view path, std::string_view scheme = "http") const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
};

// The Python the test servers run with (Debian's, whatever python3 comes first on PATH).
inline constexpr const char* system_python = "/usr/bin/python3";

}  // namespace quorvel::testing_support

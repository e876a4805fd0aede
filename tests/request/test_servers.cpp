#include "test_servers.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace quorvel::testing_support {
namespace {

std::string script(const char* name) {
    return std::string(QUORVEL_TEST_SERVERS_DIR "/") + name;
}

// Makes a throw-away key and self-signed certificate for 127.0.0.1 in a temporary folder.
std::filesystem::path make_certificate() {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvel-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() +
        "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return folder;
}

// The servers live on 127.0.0.1: a proxy configured on the machine running the tests must
// not route the tests' requests (the proxy tests set their own variables).
const bool proxies_cleared = [] {
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        unsetenv(name);
    }
    return true;
}();

}  // namespace

const ServerProcess& httpbin_server() {
    static const ServerProcess server({system_python, script("httpbin_server.py")});
    return server;
}

const ServerProcess& raw_server() {
    static const ServerProcess server({system_python, script("raw_server.py")});
    return server;
}

const ServerProcess& upload_server() {
    static const ServerProcess server({system_python, script("upload_server.py")});
    return server;
}

const ServerProcess& self_signed_tls_server() {
    static const std::filesystem::path folder = make_certificate();
    static const ServerProcess server({system_python, script("raw_server.py"), "--tls",
                                       (folder / "cert.pem").string(),
                                       (folder / "key.pem").string()});
    static const bool removed = [] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return true;
    }();
    static_cast<void>(removed);
    return server;
}

int unused_port() {
    // Bind to port 0 to have the kernel pick a free port, then release it unused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);
    // Port 0 when no port could be had: nothing listens there, which is all callers need.
    return bound ? ntohs(address.sin_port) : 0;
}

}  // namespace quorvel::testing_support

#pragma once

#include <string>

#include "server_process.h"

namespace quorvel::testing_support {

// The shared servers of the sender tests, started on first use and stopped at exit.
const ServerProcess& httpbin_server();
const ServerProcess& raw_server();
// A server that reads uploads as they stream in and checks multipart forms part by part.
const ServerProcess& upload_server();

// A raw server speaking TLS with a self-signed certificate made on first use.
const ServerProcess& self_signed_tls_server();

// A fresh port on 127.0.0.1 that nothing listens on.
int unused_port();

}  // namespace quorvel::testing_support

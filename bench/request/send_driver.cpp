// One send as a whole process, to time beside `curl --compressed -o /dev/null` of the same
// URL: completes the URL, sends a GET with the program's own limits and reads the whole
// response into its summary, as the send worker does. Prints the body size on success.
//
// Usage: quorvel_send_driver URL
#include <cstdio>

#include "request/http_send.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s URL\n", argv[0]);
        return 2;
    }
    quorvel::OutgoingRequest request;
    request.method = "GET";
    request.url = argv[1];
    const quorvel::SendOutcome outcome = quorvel::send_request(request);
    if (!outcome) {
        std::fprintf(stderr, "%s\n", outcome.error().c_str());
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(outcome->size));
    return 0;
}

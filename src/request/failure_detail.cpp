#include "request/failure_detail.h"

#include <cstring>

namespace quorvel {
namespace {

// The host with the address it resolved to when they differ: "example.com (93.184.216.34)".
std::string host_and_address(const TransportFacts& facts) {
    std::string text = facts.host;
    std::string_view bare = facts.host;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') {
        bare = bare.substr(1, bare.size() - 2);  // an IPv6 literal is reported without brackets
    }
    if (!facts.address.empty() && facts.address != bare) {
        text += " (" + facts.address + ")";
    }
    return text;
}

bool names_hidden_part(std::string_view message, const HiddenParts& hidden) {
    for (std::string_view part : {hidden.user, hidden.password, hidden.query}) {
        if (!part.empty() && message.contains(part)) {
            return true;
        }
    }
    // A path of one "/" is in every message that names a URL; only a longer one tells anything.
    return hidden.path.size() > 1 && message.contains(hidden.path);
}

std::string system_message(int os_error) {
    char buffer[256] = {};
    // The GNU form returns the text, which may or may not be the buffer.
    return strerror_r(os_error, buffer, sizeof buffer);
}

}  // namespace

std::string failure_detail_line(const TransportFacts& facts, const HiddenParts& hidden) {
    if (facts.host.empty()) {
        return {};
    }
    const std::string port = " port " + std::to_string(facts.port);
    // libcurl's message for a name it could not resolve says no more than the line does.
    const bool says_nothing_more = names_hidden_part(facts.message, hidden) ||
                                   (facts.stage == TransportFacts::Stage::Resolving &&
                                    facts.message.starts_with("Could not resolve host"));
    const std::string cause = facts.os_error != 0 ? system_message(facts.os_error)
                              : says_nothing_more ? std::string()
                                                  : facts.message;
    const bool through_proxy = facts.stage != TransportFacts::Stage::Resolving &&
                               !facts.address.empty() && facts.address_port != 0 &&
                               facts.address_port != facts.port;
    std::string line;
    if (through_proxy) {
        line = std::string(facts.stage == TransportFacts::Stage::Connecting
                               ? "Could not connect to the proxy "
                               : "With the proxy ") +
               facts.address + " port " + std::to_string(facts.address_port) + " (for " +
               facts.host + port + ")";
        if (!cause.empty()) {
            line += ": " + cause;
        }
        return line;
    }
    switch (facts.stage) {
        case TransportFacts::Stage::Resolving:
            line = "Could not resolve host " + facts.host + " (" + port.substr(1) + ")";
            break;
        case TransportFacts::Stage::Connecting:
            line = "Could not connect to " + host_and_address(facts) + port;
            break;
        case TransportFacts::Stage::Exchanging:
            line = "With " + host_and_address(facts) + port;
            break;
    }
    if (!cause.empty()) {
        line += ": " + cause;
    }
    return line;
}

std::string error_with_detail(std::string_view error, std::string_view detail) {
    std::string text(error);
    if (!detail.empty()) {
        text.push_back('\n');
        text += detail;
    }
    return text;
}

}  // namespace quorvel

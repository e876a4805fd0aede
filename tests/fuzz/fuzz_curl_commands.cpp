// Any byte string pasted as curl commands: requests or an error, never a crash; every request
// it reads, written back as a command that can hold it, reads again as the same request on
// the wire.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "curl_command/curl_export.h"
#include "curl_command/curl_import.h"
#include "fuzz_check.h"
#include "request/method_check.h"
#include "request/request_assembly.h"
#include "request/request_url.h"

namespace {

quorvel::Result<std::string> no_files(const std::string&) {
    return std::unexpected(quorvel::make_error("no files here"));
}

// What Send puts on the wire, header names in lower case (a Cookie header read back into
// cookie rows comes out spelled "Cookie").
quorvel::OutgoingRequest on_the_wire(const quorvel::HistoryEntry& entry) {
    int position = 0;
    for (std::size_t i = 0; i < quorvel::body_type_names.size(); ++i) {
        if (quorvel::body_type_names[i] == entry.body_type) {
            position = static_cast<int>(i);
        }
    }
    // The method as Send checks it; the command was written, so it passes.
    const std::string method = quorvel::validate_method(entry.method).value_or("");
    quorvel::OutgoingRequest out =
        quorvel::prepare_outgoing_request(method, entry.url, entry.params, entry.headers,
                                          entry.cookies, entry.auth, position, entry.body);
    out.url = quorvel::build_request_url(out.url, out.params).value_or("");
    out.params.clear();
    out.api_key_header.clear();
    for (quorvel::NameValue& header : out.headers) {
        std::ranges::transform(header.name, header.name.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
    }
    return out;
}

std::string shown(const quorvel::OutgoingRequest& request) {
    std::string text = request.method + " " + request.url + "\n";
    for (const quorvel::NameValue& header : request.headers) {
        text += "  [" + header.name + "] [" + header.value + "]\n";
    }
    return text + "  body " + (request.body ? "[" + *request.body + "]" : "none") + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto requests = quorvel::import_curl_commands(text, no_files);
    if (!requests) {
        QUORVEL_FUZZ_CHECK(!requests.error().message.empty());
        return 0;
    }
    for (const quorvel::ImportedRequest& imported : *requests) {
        const auto command =
            quorvel::write_curl_command(imported.request, quorvel::SecretsInCommand::Written);
        if (!command) {
            continue;  // a method or URL Send refuses too, or a NUL byte
        }
        const auto again = quorvel::import_curl_commands(*command, no_files);
        if (!again || again->size() != 1) {
            std::fprintf(stderr, "written as: %s\nread back: %s\n", command->c_str(),
                         again ? "several" : again.error().message.c_str());
        }
        QUORVEL_FUZZ_CHECK(again.has_value() && again->size() == 1);
        // A file body is written as --data-binary @path, which reads the file back in: with no
        // files to read here, only the command's shape can be checked.
        if (imported.request.body_type == "File") {
            continue;
        }
        if (!again->front().not_imported.empty()) {
            std::fprintf(stderr, "written as: %s\nnot imported: %s\n", command->c_str(),
                         again->front().not_imported.front().c_str());
        }
        QUORVEL_FUZZ_CHECK(again->front().not_imported.empty());
        const quorvel::OutgoingRequest first = on_the_wire(imported.request);
        const quorvel::OutgoingRequest second = on_the_wire(again->front().request);
        if (!(first == second)) {
            std::fprintf(stderr, "written as: %s\nfirst:\n%ssecond:\n%s", command->c_str(),
                         shown(first).c_str(), shown(second).c_str());
        }
        QUORVEL_FUZZ_CHECK(first == second);
    }
    return 0;
}

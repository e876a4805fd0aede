// Copying a request as a curl command and pasting the command back gives the same request.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "curl_command/curl_export.h"
#include "curl_command/curl_import.h"
#include "curl_command/curl_settings_export.h"
#include "request_printer.h"
#include "round_trip_requests.h"
#include "sent_form.h"

namespace quorvel {
namespace {

using round_trip::NamedRequest;

constexpr std::string_view test_server = "http://h.test:8080";

HistoryEntry on_test_server(HistoryEntry entry) {
    if (entry.url.starts_with("{server}")) {
        entry.url.replace(0, std::string_view("{server}").size(), test_server);
    }
    return entry;
}

// Header names compared ignoring letter case: a Cookie header read back into cookie rows
// comes out spelled "Cookie".
OutgoingRequest with_lower_case_names(OutgoingRequest request) {
    for (NameValue& header : request.headers) {
        std::ranges::transform(header.name, header.name.begin(),
                               [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    }
    return request;
}

// A File body goes out of the command as --data-binary @file, which reads back as the file's
// text: the same bytes on the wire.
OutgoingRequest with_file_read(OutgoingRequest request) {
    if (request.streamed.kind == StreamedBody::Kind::File) {
        std::ifstream file(request.streamed.file, std::ios::binary);
        request.body = std::string(std::istreambuf_iterator<char>(file), {});
        request.streamed = {};
    }
    return request;
}

HistoryEntry pasted(const std::string& command) {
    auto imported = import_curl_commands(command);
    EXPECT_TRUE(imported.has_value()) << (imported ? "" : imported.error().message);
    if (!imported || imported->size() != 1) {
        ADD_FAILURE() << "not one request";
        return {};
    }
    EXPECT_EQ(imported->front().not_imported, std::vector<std::string>{});
    return imported->front().request;
}

class CurlRoundTrip : public testing::TestWithParam<NamedRequest> {};

TEST_P(CurlRoundTrip, CopyThenPasteSendsTheSameRequest) {
    const HistoryEntry request = on_test_server(GetParam().request);
    auto command = write_curl_command(request, SecretsInCommand::Written);
    ASSERT_TRUE(command.has_value()) << command.error().message;
    SCOPED_TRACE(*command);
    const HistoryEntry back = pasted(*command);
    EXPECT_EQ(with_lower_case_names(sent_form(back)),
              with_lower_case_names(with_file_read(sent_form(request))));
    if (GetParam().same_tab) {
        EXPECT_EQ(back, request);
    }
}

// Without secrets the command names the variables, which read back as their names.
TEST_P(CurlRoundTrip, CopyWithoutSecretsReadsBackWithTheVariableNames) {
    HistoryEntry request = on_test_server(GetParam().request);
    auto command = write_curl_command(request, SecretsInCommand::AsShellVariables);
    ASSERT_TRUE(command.has_value()) << command.error().message;
    SCOPED_TRACE(*command);
    Auth& auth = request.auth;
    const auto hidden = [](std::string_view variable) { return "$" + std::string(variable); };
    if (auth.kind == AuthKind::Basic && !auth.password.empty()) {
        auth.password = hidden(password_variable);
    } else if (auth.kind == AuthKind::Bearer) {
        auth.token = hidden(token_variable);
    } else if (auth.kind == AuthKind::ApiKey) {
        auth.value = hidden(api_key_variable);
    }
    if (!request.settings.passphrase.empty()) {
        request.settings.passphrase = hidden(passphrase_variable);
    }
    for (const std::string_view secret : {"s3cr'et", "eyJ", "k3y", "v a&l"}) {
        EXPECT_EQ(command->find(secret), std::string::npos) << secret;
    }
    const HistoryEntry back = pasted(*command);
    OutgoingRequest expected = with_file_read(sent_form(request));
    // In the URL the variable stands as the shell puts it in, not percent-encoded.
    if (const auto at = expected.url.find("%24QUORVEL"); at != std::string::npos) {
        expected.url.replace(at, 3, "$");
    }
    EXPECT_EQ(with_lower_case_names(sent_form(back)), with_lower_case_names(expected));
}

INSTANTIATE_TEST_SUITE_P(Requests, CurlRoundTrip, testing::ValuesIn(round_trip::requests()),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Settings, CurlRoundTrip, testing::ValuesIn(round_trip::setting_requests()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorvel

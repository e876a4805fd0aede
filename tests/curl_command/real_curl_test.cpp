// Each copied command run by real curl through sh, bash, dash and zsh against a local server that
// echoes the request bytes, compared with the bytes the program's own send puts on the wire.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "curl_command/curl_export.h"
#include "request/http_send.h"
#include "round_trip_requests.h"
#include "sent_form.h"
#include "test_servers.h"

namespace quorvel {
namespace {

using round_trip::NamedRequest;
using testing_support::raw_server;

struct Variable {
    std::string_view name;
    std::string value;
};

// What the command writes to standard output when `shell` runs it with the variables set.
std::string run_in_shell(const char* shell, const std::string& command,
                         const std::vector<Variable>& variables) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return "(no pipe)";
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        for (const Variable& variable : variables) {
            setenv(std::string(variable.name).c_str(), variable.value.c_str(), 1);
        }
        // Progress and errors would go to the test's output; only the body matters here.
        const std::string silent = command + " -s -S";
        execlp(shell, shell, "-c", silent.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    std::string output;
    std::array<char, 65536> buffer{};
    for (ssize_t got; (got = read(pipe_ends[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        output += "\n(exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    return output;
}

// Each client names itself and Send asks for gzip; those lines say nothing of the request.
std::string without_client_lines(const std::string& head_and_body) {
    std::string kept;
    const std::size_t head_end = head_and_body.find("\r\n\r\n");
    const std::string head = head_and_body.substr(0, head_end);
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find("\r\n", start);
        end = end == std::string::npos ? head.size() : end;
        const std::string line = head.substr(start, end - start);
        if (!line.starts_with("User-Agent: curl/") && !line.starts_with("User-Agent: Quorvel/") &&
            line != "Accept-Encoding: gzip") {
            kept += line + "\r\n";
        }
        start = end + 2;
    }
    return kept + (head_end == std::string::npos ? "" : head_and_body.substr(head_end + 2));
}

// Each client draws its own multipart boundary; of the same length, so the length still counts.
std::string with_one_boundary(std::string request) {
    const std::string key = "boundary=";
    const std::size_t at = request.find(key);
    if (at == std::string::npos) {
        return request;
    }
    const std::size_t start = at + key.size();
    const std::string boundary = request.substr(start, request.find("\r\n", start) - start);
    std::string same(boundary.size(), 'B');
    for (std::size_t found = 0; (found = request.find(boundary, found)) != std::string::npos;
         found += same.size()) {
        request.replace(found, boundary.size(), same);
    }
    return request;
}

// The request line, the header lines sorted, and the body: -u puts Authorization where curl
// puts its own headers rather than where Send appends it.
std::string with_sorted_headers(const std::string& request) {
    const std::size_t head_end = request.find("\r\n\r\n");
    if (head_end == std::string::npos) {
        return request;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < head_end) {
        std::size_t end = request.find("\r\n", start);
        lines.push_back(request.substr(start, end - start));
        start = end + 2;
    }
    if (lines.size() > 1) {
        std::sort(lines.begin() + 1, lines.end());
    }
    std::string sorted;
    for (const std::string& line : lines) {
        sorted += line + "\r\n";
    }
    return sorted + request.substr(head_end);
}

HistoryEntry on_server(HistoryEntry entry) {
    entry.url.replace(0, std::string_view("{server}").size(), raw_server().url(""));
    return entry;
}

std::string sent_by_the_program(const HistoryEntry& entry) {
    OutgoingRequest request = sent_form(entry);
    const SendOutcome outcome = send_request(request);
    if (!outcome) {
        return "(send failed: " + outcome.error() + ")";
    }
    return with_one_boundary(without_client_lines(outcome->body));
}

class SendRealCurl : public testing::TestWithParam<NamedRequest> {
  protected:
    static void SetUpTestSuite() { ASSERT_NE(raw_server().port(), 0) << raw_server().error(); }

    void SetUp() override {
        // The echo route answers HEAD with a body it never sends, to catch a client that
        // waits for one; the round trip covers HEAD.
        if (GetParam().request.method == "HEAD") {
            GTEST_SKIP() << "the echo server does not echo HEAD";
        }
    }
};

constexpr std::array<const char*, 4> shells = {"sh", "bash", "dash", "zsh"};

TEST_P(SendRealCurl, CommandWithSecretsSendsWhatSendSends) {
    const HistoryEntry entry = on_server(GetParam().request);
    auto command = write_curl_command(entry, SecretsInCommand::Written);
    ASSERT_TRUE(command.has_value()) << command.error().message;
    const std::string expected = sent_by_the_program(entry);
    for (const char* shell : shells) {
        SCOPED_TRACE(std::string(shell) + ": " + *command);
        EXPECT_EQ(with_one_boundary(without_client_lines(run_in_shell(shell, *command, {}))),
                  expected);
    }
}

TEST_P(SendRealCurl, CommandWithoutSecretsSendsTheSameWithTheVariablesSet) {
    const HistoryEntry entry = on_server(GetParam().request);
    auto command = write_curl_command(entry, SecretsInCommand::AsShellVariables);
    ASSERT_TRUE(command.has_value()) << command.error().message;
    const Auth& auth = entry.auth;
    std::vector<Variable> variables = {{password_variable, auth.password},
                                       {token_variable, std::string(auth.token)},
                                       {api_key_variable, auth.value}};
    // The shell puts the token in as it is: what Send sends is the trimmed token; a key in
    // the query goes in as the URL carries it.
    if (auth.kind == AuthKind::Bearer) {
        const auto first = auth.token.find_first_not_of(' ');
        const auto last = auth.token.find_last_not_of(' ');
        variables[1].value = auth.token.substr(first, last - first + 1);
    }
    if (auth.kind == AuthKind::ApiKey && auth.in_query) {
        variables[2].value = "v%20a%26l";
    }
    const std::string expected = with_sorted_headers(sent_by_the_program(entry));
    for (const char* shell : shells) {
        SCOPED_TRACE(std::string(shell) + ": " + *command);
        EXPECT_EQ(with_sorted_headers(with_one_boundary(
                      without_client_lines(run_in_shell(shell, *command, variables)))),
                  expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, SendRealCurl, testing::ValuesIn(round_trip::requests()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorvel

// A request written as a curl command: the options curl needs and nothing more, quoted for
// POSIX shells, secrets named as variables unless asked for.
#include "curl_command/curl_export.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

HistoryEntry request(std::string method, std::string url, auto change) {
    HistoryEntry e;
    e.method = std::move(method);
    e.url = std::move(url);
    e.body_type = "None";
    change(e);
    return e;
}

struct WriteCase {
    const char* name;
    HistoryEntry request;
    SecretsInCommand secrets;
    std::string expected;
};

inline void PrintTo(const WriteCase& row, std::ostream* out) {
    *out << row.name;
}

class CurlExport : public testing::TestWithParam<WriteCase> {};

TEST_P(CurlExport, WritesThisCommand) {
    const WriteCase& c = GetParam();
    auto command = write_curl_command(c.request, c.secrets);
    ASSERT_TRUE(command.has_value()) << command.error().message;
    EXPECT_EQ(*command, c.expected);
}

constexpr auto hidden = SecretsInCommand::AsShellVariables;
constexpr auto written = SecretsInCommand::Written;

INSTANTIATE_TEST_SUITE_P(
    Commands, CurlExport,
    testing::Values(
        WriteCase{"get_with_encoded_params",
                  request(" GET ", " h.test/p ",
                          [](HistoryEntry& e) {
                              e.params = {{"a", "1"}, {"b", "x y&"}};
                          }),
                  hidden, "curl 'http://h.test/p?a=1&b=x%20y%26' \\\n  -L"},
        WriteCase{"bare_url_and_method_flags",
                  request("PUT", "https://h.test/v1/items", [](HistoryEntry&) {}), hidden,
                  "curl https://h.test/v1/items \\\n  -X PUT \\\n  -L"},
        WriteCase{"json_post_quotes_a_quote",
                  request("POST", "http://h.test",
                          [](HistoryEntry& e) {
                              e.headers = {{"X-Note", "it's $HOME"}, {"X-Empty", " "}};
                              e.body_type = "JSON";
                              e.body = "{\"a\": \"it's\"}\n";
                          }),
                  hidden,
                  "curl http://h.test \\\n"
                  "  -H 'X-Note: it'\\''s $HOME' \\\n"
                  "  -H 'X-Empty;' \\\n"
                  "  -H 'Content-Type: application/json' \\\n"
                  "  --data-raw '{\"a\": \"it'\\''s\"}\n"
                  "' \\\n"
                  "  -L"},
        WriteCase{"get_with_body",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.body_type = "Text";
                              e.body = "x";
                          }),
                  hidden,
                  "curl http://h.test \\\n  -X GET \\\n  -H 'Content-Type: text/plain' \\\n"
                  "  --data-raw x \\\n  -L"},
        WriteCase{"head", request("HEAD", "http://h.test", [](HistoryEntry&) {}), hidden,
                  "curl http://h.test \\\n  -I \\\n  -L"},
        WriteCase{"lower_case_method", request("get", "http://h.test", [](HistoryEntry&) {}),
                  hidden, "curl http://h.test \\\n  -X get \\\n  -L"},
        WriteCase{"brackets_turn_globbing_off",
                  request("GET", "http://h.test/a[1]/{b}", [](HistoryEntry&) {}), hidden,
                  "curl 'http://h.test/a[1]/{b}' \\\n  -g \\\n  -L"},
        WriteCase{"url_that_reads_as_an_option",
                  request("GET", "-x://h.test", [](HistoryEntry&) {}), hidden,
                  "curl --url -x://h.test \\\n  -L"},
        WriteCase{"cookies_as_the_header_they_become",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.headers = {{"X-A", "1"}};
                              e.cookies = {{"a", "1"}, {"b", "2"}};
                          }),
                  hidden,
                  "curl http://h.test \\\n  -H 'X-A: 1' \\\n  -H 'Cookie: a=1; b=2' \\\n  -L"},
        WriteCase{"basic_without_secret",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.auth.kind = AuthKind::Basic;
                              e.auth.username = "o'neil";
                              e.auth.password = "pw";
                          }),
                  hidden,
                  "curl http://h.test \\\n  -u 'o'\\''neil:'\"$QUORVEL_PASSWORD\" \\\n  -L"},
        WriteCase{"basic_with_secret",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.auth.kind = AuthKind::Basic;
                              e.auth.username = "alice";
                              e.auth.password = "s3cret";
                          }),
                  written,
                  "curl http://h.test \\\n  -H 'Authorization: Basic YWxpY2U6czNjcmV0' \\\n  -L"},
        WriteCase{"bearer_without_secret",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.auth.kind = AuthKind::Bearer;
                              e.auth.token = " t0k ";
                          }),
                  hidden,
                  "curl http://h.test \\\n  -H 'Authorization: Bearer '\"$QUORVEL_TOKEN\" \\\n"
                  "  -L"},
        WriteCase{"bearer_with_secret",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.auth.kind = AuthKind::Bearer;
                              e.auth.token = " t0k ";
                          }),
                  written, "curl http://h.test \\\n  -H 'Authorization: Bearer t0k' \\\n  -L"},
        WriteCase{"api_key_in_query_without_secret",
                  request("GET", "http://h.test/p?x=1",
                          [](HistoryEntry& e) {
                              e.auth.kind = AuthKind::ApiKey;
                              e.auth.key = "api key";
                              e.auth.value = "v";
                              e.auth.in_query = true;
                          }),
                  hidden, "curl 'http://h.test/p?x=1&api%20key='\"$QUORVEL_API_KEY\" \\\n  -L"},
        WriteCase{"api_key_header_without_secret",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.auth.kind = AuthKind::ApiKey;
                              e.auth.key = "X-Key";
                              e.auth.value = "v";
                          }),
                  hidden, "curl http://h.test \\\n  -H 'X-Key: '\"$QUORVEL_API_KEY\" \\\n  -L"},
        WriteCase{"secrets_of_other_kinds_are_not_sent",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              e.auth.kind = AuthKind::None;
                              e.auth.token = "unused";
                              e.auth.password = "unused";
                          }),
                  written, "curl http://h.test \\\n  -L"},
        WriteCase{"framing_headers_left_to_curl",
                  request("POST", "http://h.test",
                          [](HistoryEntry& e) {
                              e.headers = {{"Content-Length", "99"}, {"Transfer-Encoding", "x"}};
                              e.body_type = "Text";
                              e.body = "ok";
                          }),
                  hidden,
                  "curl http://h.test \\\n  -H 'Content-Type: text/plain' \\\n"
                  "  --data-raw ok \\\n  -L"}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Settings, CurlExport,
    testing::Values(
        WriteCase{"every_setting_passphrase_as_a_variable",
                  request("GET", "https://h.test",
                          [](HistoryEntry& e) {
                              RequestSettings& s = e.settings;
                              s.timeout_seconds = 5;
                              s.follow_redirects = false;
                              s.verify_tls = false;
                              s.ca_file = "my ca.pem";
                              s.client_cert = "C:\\certs\\me.pem";
                              s.client_key = "me.key";
                              s.passphrase = "s3cr'et";
                              s.proxy = ProxyMode::Explicit;
                              s.proxy_url = "http://proxy:3128";
                              s.proxy_bypass = "localhost, .internal";
                              s.http_version = HttpVersion::Http2;
                          }),
                  hidden,
                  "curl https://h.test \\\n  -k \\\n  --max-time 5 \\\n  --cacert 'my ca.pem' \\\n"
                  "  --cert 'C\\:\\\\certs\\\\me.pem' \\\n  --key me.key \\\n"
                  "  --pass \"$QUORVEL_CERT_PASSPHRASE\" \\\n  -x http://proxy:3128 \\\n"
                  "  --noproxy 'localhost, .internal' \\\n  --http2 \\\n  --no-location"},
        WriteCase{"pkcs12_with_its_passphrase_no_proxy_no_limit",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) {
                              RequestSettings& s = e.settings;
                              s.timeout_seconds = 0;
                              s.client_cert = "id.P12";
                              s.passphrase = "s3cr'et";
                              s.proxy = ProxyMode::None;
                              s.http_version = HttpVersion::Http2;
                          }),
                  written,
                  "curl http://h.test \\\n  --max-time 0 \\\n  --cert id.P12 \\\n"
                  "  --cert-type P12 \\\n  --pass 's3cr'\\''et' \\\n  --noproxy '*' \\\n"
                  "  --http2-prior-knowledge \\\n  -L"},
        WriteCase{"http_1_1",
                  request("GET", "http://h.test",
                          [](HistoryEntry& e) { e.settings.http_version = HttpVersion::Http11; }),
                  hidden, "curl http://h.test \\\n  --http1.1 \\\n  -L"}),
    [](const auto& row) { return std::string(row.param.name); });

FormPart form_part(std::string name, std::string value, std::string file, std::string type) {
    FormPart part;
    part.name = std::move(name);
    part.value = std::move(value);
    part.file = std::move(file);
    part.content_type = std::move(type);
    return part;
}

INSTANTIATE_TEST_SUITE_P(
    StreamedBodies, CurlExport,
    testing::Values(
        WriteCase{"multipart_parts_files_typed",
                  request("POST", "http://h.test",
                          [](HistoryEntry& e) {
                              e.body_type = "Multipart form";
                              FormPart off = form_part("off", "x", "", "");
                              off.enabled = false;
                              e.parts = {form_part("a", "it's @x;y", "", ""),
                                         form_part("b", "q\"1", "", "text/x; charset=utf-8"),
                                         off,
                                         form_part("", "nameless", "", ""),
                                         form_part("doc", "", "/tmp/a \"b\".json", ""),
                                         form_part("bin", "", "x.dat", "image/png")};
                          }),
                  hidden,
                  "curl http://h.test \\\n  -H 'Expect:' \\\n  --form-string 'a=it'\\''s @x;y' \\\n"
                  "  -F 'b=\"q\\\"1\";headers=\"Content-Type: text/x; charset=utf-8\"' \\\n"
                  "  -F 'doc=@\"/tmp/a \\\"b\\\".json\";type=application/json' \\\n"
                  "  -F 'bin=@\"x.dat\";type=image/png' \\\n  -L"},
        WriteCase{"file_body_with_its_type_and_a_method",
                  request("PUT", "http://h.test",
                          [](HistoryEntry& e) {
                              e.body_type = "File";
                              e.body_file = "/tmp/my data.csv";
                          }),
                  hidden,
                  "curl http://h.test \\\n  -X PUT \\\n  -H 'Content-Type: text/csv' \\\n"
                  "  -H 'Expect:' \\\n  --data-binary '@/tmp/my data.csv' \\\n  -L"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CurlExportFailures, SayWhy) {
    const auto fails = [](const HistoryEntry& entry, const std::string& message) {
        auto command = write_curl_command(entry, SecretsInCommand::Written);
        ASSERT_FALSE(command.has_value());
        EXPECT_EQ(command.error().message, message);
    };
    fails(request("GET /x", "http://h", [](HistoryEntry&) {}),
          "\"GET /x\" is not a valid HTTP method (no spaces or separators allowed).");
    fails(request("GET", "  ", [](HistoryEntry&) {}), "Enter a request URL.");
    fails(request("POST", "http://h",
                  [](HistoryEntry& e) {
                      e.body_type = "Text";
                      e.body = std::string("a\0b", 3);
                  }),
          "A request that holds a NUL byte cannot be written as a curl command.");
    fails(request("GET", "http://h",
                  [](HistoryEntry& e) {
                      e.headers = {{"@file", "x"}};
                  }),
          "A header whose name begins with @ cannot be written as a curl command.");
    fails(request("POST", "http://h",
                  [](HistoryEntry& e) {
                      e.body_type = "Multipart form";
                      e.parts = {FormPart{.name = "a=b", .value = "1"}};
                  }),
          "A form part whose name holds = cannot be written as a curl command.");
    fails(request("POST", "http://h", [](HistoryEntry& e) { e.body_type = "File"; }),
          "A File body without a file cannot be written as a curl command.");
}

TEST(CurlExportFailures, LargeBodiesAskForNoContinue) {
    HistoryEntry entry = request("POST", "http://h", [](HistoryEntry& e) {
        e.body_type = "Text";
        e.body = std::string(1024 * 1024 + 1, 'a');
    });
    auto command = write_curl_command(entry, SecretsInCommand::Written);
    ASSERT_TRUE(command.has_value());
    EXPECT_NE(command->find("\\\n  -H 'Expect:' \\\n  --data-raw aaa"), std::string::npos);
}

TEST(CurlExportResolver, CopiesTheResolvedRequestOrSaysWhyNot) {
    const HistoryEntry entry = request("GET", "{{host}}/x", [](HistoryEntry&) {});
    const RequestResolver resolve = [](const HistoryEntry& e) -> Result<HistoryEntry> {
        HistoryEntry resolved = e;
        resolved.url.replace(0, 8, "http://h.test");
        return resolved;
    };
    auto command = copy_as_curl_command(entry, resolve, SecretsInCommand::AsShellVariables);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, "curl http://h.test/x \\\n  -L");
    const RequestResolver refuse = [](const HistoryEntry&) -> Result<HistoryEntry> {
        return std::unexpected(make_error("No variable named host."));
    };
    auto refused = copy_as_curl_command(entry, refuse, SecretsInCommand::AsShellVariables);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "No variable named host.");
}

}  // namespace
}  // namespace quorvel

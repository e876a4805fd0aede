// curl command lines read into requests: each option the importer takes, what it lists as not
// imported, and the files a data option reads.
#include "curl_command/curl_import.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "request_printer.h"

namespace quorvel {
namespace {

// Files the data options may name, in place of the file system.
Result<std::string> test_file(const std::string& path) {
    // Built on the first call and shared by later ones. data.json holds both bare line feeds and a
    // carriage return pair, and notes.txt a line break, spaces and an ampersand, so the rows can
    // show which characters each data option drops, keeps or encodes.
    static const std::map<std::string, std::string> files = {
        {"data.json", "{\n  \"a\": 1\r\n}\n"},
        {"notes.txt", "line one\nline two & more"},
    };
    const auto found = files.find(path);
    if (found == files.end()) {
        // The importer puts this message in brackets after the option it could not read, so the
        // row for gone.bin repeats it word for word. Changing it here means changing that row too.
        return std::unexpected(make_error("No such file or directory (os error 2)"));
    }
    return found->second;
}

// The starting point of each expected request: a method, a URL and no body, with the other fields
// at their defaults. Rows compare the whole entry, so a field a row does not mention is expected
// to keep its default.
HistoryEntry request_of(std::string method, std::string url) {
    HistoryEntry entry;
    entry.method = std::move(method);
    entry.url = std::move(url);
    entry.body_type = "None";
    return entry;
}

// One row of the tables below. Rows are filled by position, so a row that expects notes but
// nothing left over has to write an empty list for not_imported first. A row that stops after the
// request expects both lists to be empty.
struct ImportCase {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* name;
    std::string command;
    HistoryEntry expected;
    std::vector<std::string> not_imported = {};
    std::vector<std::string> notes = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ImportCase. Without it a failing row would be printed as raw bytes instead of by name.
inline void PrintTo(const ImportCase& row, std::ostream* out) {
    *out << row.name;
}

// Carries no state of its own. The three tables, Options, Settings and Bodies, all feed the single
// test body that follows.
class CurlImport : public testing::TestWithParam<ImportCase> {};

// File reads go through test_file, so no row touches the disk. The two ASSERT lines come first
// because reading the value of a failed import, or the front of an empty list, would be undefined
// behaviour; they end the row before that can happen.
TEST_P(CurlImport, FillsTheRequest) {
    const ImportCase& c = GetParam();
    auto imported = import_curl_commands(c.command, test_file);
    ASSERT_TRUE(imported.has_value()) << imported.error().message;
    ASSERT_EQ(imported->size(), 1U);
    EXPECT_EQ(imported->front().request, c.expected);
    EXPECT_EQ(imported->front().not_imported, c.not_imported);
    EXPECT_EQ(imported->front().notes, c.notes);
}

// Takes the entry by value, edits that copy and returns it, which lets a row build its expected
// request in one expression. The callback must take its argument by reference, or its edits would
// be lost.
HistoryEntry with(HistoryEntry entry, auto change) {
    change(entry);
    return entry;
}

// The leftovers do not follow the command line: in not_imported_listed_as_written the second URL
// and the refused headers come before --resolve, though typed after it. Data moved by -G or
// --url-query joins with an ampersand when the URL already has a query and with a question mark
// when it has none; a leading plus marks text that is already encoded, so '+x=%41' stays x=%41.
INSTANTIATE_TEST_SUITE_P(
    Options, CurlImport,
    testing::Values(
        ImportCase{"url_alone_keeps_its_query_as_typed", "curl 'https://h/p?a=1&b=%20'",
                   request_of("GET", "https://h/p?a=1&b=%20")},
        ImportCase{"url_option_and_method", "curl -X PATCH --url h/x", request_of("PATCH", "h/x")},
        ImportCase{"joined_short_options", "curl -sSLXPUT -HAccept:text/html http://h",
                   with(request_of("PUT", "http://h"),
                        [](HistoryEntry& e) {
                            // In -sSLXPUT the letters s, S and L are switches, and X takes the
                            // rest of the word, PUT, as its argument. -H takes its header from the
                            // same word too, and the colon needs no space after it.
                            e.headers = {{"Accept", "text/html"}};
                        })},
        ImportCase{"headers_in_order_repeats_kept",
                   "curl http://h -H 'X-A: 1' -A 'agent/1' -H 'x-a:2' -e http://from -H 'Empty;'",
                   with(request_of("GET", "http://h"),
                        [](HistoryEntry& e) {
                            // -A and -e turn into headers at the place where they were typed,
                            // between the -H ones. X-A and x-a are neither merged nor respelled,
                            // and a name ending in a semicolon gives a header with an empty value.
                            e.headers = {{"X-A", "1"},
                                         {"User-Agent", "agent/1"},
                                         {"x-a", "2"},
                                         {"Referer", "http://from"},
                                         {"Empty", ""}};
                        })},
        ImportCase{"head_option", "curl -I http://h", request_of("HEAD", "http://h")},
        ImportCase{"data_makes_a_form_post_joined_with_ampersands",
                   "curl http://h -d a=1 --data-raw '@b=2' --data-ascii c=3",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            // With no -X the data alone makes the method POST, and with no
                            // Content-Type header the body counts as form data.
                            e.body_type = "Form URL-encoded";
                            // --data-raw takes the @ as plain text, where -d would read a file
                            // called b=2.
                            e.body = "a=1&@b=2&c=3";
                        })},
        ImportCase{"data_urlencode_forms",
                   "curl http://h --data-urlencode 'q=a b&c' --data-urlencode '=é' "
                   "--data-urlencode plain/text --data-urlencode 'n@notes.txt'",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            e.body_type = "Form URL-encoded";
                            // Four forms, in order: name=text encodes only the text, =text drops
                            // the equals sign, text without one is encoded whole, and name@file
                            // encodes the file's contents after the name. A space becomes %20
                            // rather than a plus, and é is encoded as its two UTF-8 bytes.
                            e.body =
                                "q=a%20b%26c&%C3%A9&plain%2Ftext&n=line%20one%0Aline%20two%20%"
                                "26%20more";
                        }),
                   {},
                   {"Body read from notes.txt."}},
        ImportCase{"data_file_loses_its_line_breaks_binary_keeps_them",
                   "curl http://h -H 'Content-Type: application/json' -d @data.json",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            // A plain application/json header is fully expressed by the body type,
                            // so it is not expected among the headers as well.
                            e.body_type = "JSON";
                            // -d removes carriage returns and line feeds from a file but leaves
                            // the two spaces of indentation.
                            e.body = "{  \"a\": 1}";
                        }),
                   {},
                   {"Body read from data.json."}},
        ImportCase{
            "binary_file_and_missing_file",
            "curl http://h --data-binary @data.json --data-binary @gone.bin -d @-",
            with(request_of("POST", "http://h"),
                 [](HistoryEntry& e) {
                     e.body_type = "Form URL-encoded";
                     // --data-binary keeps each byte of the file. The missing file and the
                     // standard input argument add nothing, not even a joining ampersand; both are
                     // listed instead, the second as --data although it was typed -d.
                     e.body = "{\n  \"a\": 1\r\n}\n";
                 }),
            {"--data-binary @gone.bin (No such file or directory (os error 2))", "--data @-"},
            {"Body read from data.json."}},
        ImportCase{"get_moves_data_into_the_query",
                   "curl -G 'http://h/s?x=1' -d q=kittens --data-urlencode 'n=a b'",
                   request_of("GET", "http://h/s?x=1&q=kittens&n=a%20b")},
        ImportCase{"url_query", "curl http://h --url-query 'a=b c' --url-query '+x=%41'",
                   request_of("GET", "http://h?a=b%20c&x=%41")},
        ImportCase{"json_option_sets_types_unless_typed",
                   "curl http://h --json '{\"a\":' --json '1}' -H 'accept: text/plain'",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            // The typed accept header keeps its spelling and no second one is
                            // added for --json.
                            e.headers = {{"accept", "text/plain"}};
                            e.body_type = "JSON";
                            // Repeated --json pieces are joined with nothing between them, unlike
                            // -d, so '{"a":' and '1}' make one valid document.
                            e.body = "{\"a\":1}";
                        })},
        ImportCase{
            "content_type_chooses_the_body_type_and_stays_when_it_says_more",
            "curl http://h -H 'content-type: application/vnd.api+json; charset=utf-8' "
            "-d '{}'",
            with(request_of("POST", "http://h"),
                 [](HistoryEntry& e) {
                     // The +json ending is enough to choose the JSON body type, but the header
                     // says more than that type can, so it stays. Dropping it would lose the
                     // vendor type and the charset.
                     e.headers = {{"content-type", "application/vnd.api+json; charset=utf-8"}};
                     e.body_type = "JSON";
                     e.body = "{}";
                 })},
        ImportCase{"other_content_type_is_text_with_its_header",
                   "curl -X PUT http://h -H 'Content-Type: application/octet-stream' -d x",
                   with(request_of("PUT", "http://h"),
                        [](HistoryEntry& e) {
                            // A type with no body type of its own falls back to Text, and the
                            // header is what still carries the real type.
                            e.headers = {{"Content-Type", "application/octet-stream"}};
                            e.body_type = "Text";
                            e.body = "x";
                        })},
        ImportCase{"xml_and_text_types", "curl http://h -H 'Content-Type: text/xml' -d '<a/>'",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            e.body_type = "XML";
                            e.body = "<a/>";
                            // text/xml selects the XML body type and yet stays as a header, unlike
                            // application/json.
                            e.headers = {{"Content-Type", "text/xml"}};
                        })},
        ImportCase{"cookies_from_option_and_header",
                   "curl http://h -b 'a=1; b=x=y' -H 'Cookie: c=3;d' -b jar.txt",
                   with(request_of("GET", "http://h"),
                        [](HistoryEntry& e) {
                            // Cookies from the header come before those from -b, although -b was
                            // typed first. Pairs split at the first equals sign only, so b=x=y has
                            // the value x=y, and d without one gets an empty value. The argument
                            // jar.txt has no equals sign, so it is listed rather than read as a
                            // cookie.
                            e.cookies = {{"c", "3"}, {"d", ""}, {"a", "1"}, {"b", "x=y"}};
                        }),
                   {"-b jar.txt"}},
        ImportCase{"basic_from_user", "curl -u 'al:ice:pa ss' http://h",
                   with(request_of("GET", "http://h"),
                        [](HistoryEntry& e) {
                            e.auth.kind = AuthKind::Basic;
                            // The split is at the first colon, so 'al:ice:pa ss' gives the user al
                            // and leaves the second colon in the password.
                            e.auth.username = "al";
                            e.auth.password = "ice:pa ss";
                        })},
        ImportCase{"bearer_from_header_leaves_the_headers",
                   "curl http://h -H 'X: 1' -H 'authorization: Bearer  abc.def ' -H 'Y: 2'",
                   with(request_of("GET", "http://h"),
                        [](HistoryEntry& e) {
                            // The authorization header is recognised whatever its case and taken
                            // out, while X and Y keep their order around the gap.
                            e.headers = {{"X", "1"}, {"Y", "2"}};
                            e.auth.kind = AuthKind::Bearer;
                            // The extra space before the token and the one after it are trimmed.
                            e.auth.token = "abc.def";
                        })},
        ImportCase{"basic_from_header", "curl http://h -H 'Authorization: Basic dXNlcjpww6Rzcw=='",
                   with(request_of("GET", "http://h"),
                        [](HistoryEntry& e) {
                            // Credentials from a Basic header land in the same fields as those
                            // from -u, and the header itself is gone.
                            e.auth.kind = AuthKind::Basic;
                            e.auth.username = "user";
                            e.auth.password = "päss";
                        })},
        ImportCase{"other_authorization_stays_a_header",
                   "curl http://h -H 'Authorization: Digest x=1'",
                   with(request_of("GET", "http://h"),
                        [](HistoryEntry& e) {
                            // Only schemes the importer can turn into auth fields leave the
                            // headers. Digest given as a header is not one of them, so it is kept
                            // whole and nothing is listed.
                            e.headers = {{"Authorization", "Digest x=1"}};
                        })},
        ImportCase{"oauth2_bearer", "curl --oauth2-bearer t0k http://h",
                   with(request_of("GET", "http://h"),
                        [](HistoryEntry& e) {
                            e.auth.kind = AuthKind::Bearer;
                            e.auth.token = "t0k";
                        })},
        ImportCase{"output_options_ignored_without_comment",
                   "curl -s -S -v -i -o out.json -w '%{http_code}' --compressed -L -# "
                   "--no-progress-meter -D - http://h",
                   request_of("GET", "http://h")},
        ImportCase{
            "not_imported_listed_as_written",
            "curl --resolve api:443:10.0.0.1 --capath certs http://h --key-type DER "
            "--frobnicate -Z http://second -H 'Accept:' -H @headers.txt -H NoColon -H ' @x: 1'",
            request_of("GET", "http://h"),
            {"http://second", "-H Accept:", "-H @headers.txt", "-H NoColon", "-H  @x: 1",
             "--resolve api:443:10.0.0.1", "--capath certs", "--key-type DER", "--frobnicate",
             "-Z"}},
        ImportCase{"option_missing_its_argument",
                   "curl http://h -H",
                   request_of("GET", "http://h"),
                   {"-H"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The counterpart of with for connection settings. It hands the callback only the settings of a
// plain GET, so these rows also check that such options leave the method, headers and body alone.
HistoryEntry with_settings(std::string url, auto change) {
    HistoryEntry entry = request_of("GET", std::move(url));
    change(entry.settings);
    return entry;
}

// When a setting is given twice the later usable value wins, so --http1.1 --http2 ends as HTTP/2.
// An unusable value is listed and changes nothing: after --max-time 0, neither soon nor -1
// replaces the 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, CurlImport,
    testing::Values(
        ImportCase{"insecure_and_a_fractional_timeout_rounded_up",
                   "curl -k --max-time 2.5 https://h",
                   with_settings("https://h",
                                 [](RequestSettings& s) {
                                     s.verify_tls = false;
                                     // The limit is kept in whole seconds. 2.5 goes up to 3, never
                                     // down to 2, so the request is not cut off sooner than the
                                     // command asked, and a note tells the user.
                                     s.timeout_seconds = 3;
                                 }),
                   {},
                   {"Server certificates are not checked (-k).",
                    "Timeout rounded up to 3 s (--max-time 2.5)."}},
        ImportCase{
            "timeout_over_a_day_shortened",
            "curl -m 100000 http://h",
            with_settings("http://h",
                          [](RequestSettings& s) { s.timeout_seconds = longest_timeout_seconds; }),
            {},
            {"Timeout shortened to a day (-m 100000)."}},
        ImportCase{"timeout_zero_is_no_limit_and_a_word_is_not_a_timeout",
                   "curl --max-time 0 http://h --max-time soon --max-time -1",
                   with_settings("http://h", [](RequestSettings& s) { s.timeout_seconds = 0; }),
                   {"--max-time soon", "--max-time -1"}},
        ImportCase{"explicit_proxy_with_its_bypass_list",
                   "curl --noproxy 'localhost, .internal' http://h -x http://proxy:3128",
                   with_settings("http://h",
                                 [](RequestSettings& s) {
                                     // The bypass list is typed before the proxy here, so the two
                                     // can only be matched up once the whole command has been
                                     // read. Without an explicit proxy a list of host names has
                                     // nothing to apply to and is listed as not imported.
                                     s.proxy = ProxyMode::Explicit;
                                     s.proxy_url = "http://proxy:3128";
                                     s.proxy_bypass = "localhost, .internal";
                                 })},
        ImportCase{
            "noproxy_everything_is_no_proxy", "curl --noproxy '*' http://h",
            with_settings("http://h", [](RequestSettings& s) { s.proxy = ProxyMode::None; })},
        ImportCase{"empty_proxy_is_no_proxy_and_a_lone_bypass_list_is_listed",
                   "curl -x '' --noproxy example.com http://h",
                   with_settings("http://h", [](RequestSettings& s) { s.proxy = ProxyMode::None; }),
                   {"--noproxy example.com"}},
        ImportCase{"http_1_1", "curl --http1.1 http://h",
                   with_settings("http://h",
                                 [](RequestSettings& s) { s.http_version = HttpVersion::Http11; })},
        ImportCase{"http_2_the_later_wins", "curl --http1.1 --http2 https://h",
                   with_settings("https://h",
                                 [](RequestSettings& s) { s.http_version = HttpVersion::Http2; })},
        ImportCase{"http_2_prior_knowledge", "curl --http2-prior-knowledge http://h",
                   with_settings("http://h",
                                 [](RequestSettings& s) { s.http_version = HttpVersion::Http2; })},
        ImportCase{"ca_bundle_and_pem_certificate_with_passphrase_and_key",
                   "curl --cacert ca.pem --cert 'client.pem:s3:cret' --key client.key "
                   "--cert-type pem https://h",
                   with_settings("https://h",
                                 [](RequestSettings& s) {
                                     s.ca_file = "ca.pem";
                                     // The certificate argument splits at its first unescaped
                                     // colon, so the passphrase keeps the second one. The type
                                     // pem, in lower case, agrees with the file name and leaves
                                     // nothing to list.
                                     s.client_cert = "client.pem";
                                     s.passphrase = "s3:cret";
                                     s.client_key = "client.key";
                                 })},
        ImportCase{"pkcs12_certificate_with_escaped_colon_and_pass",
                   "curl -E 'C\\:\\\\store/id.p12' --cert-type P12 --pass 'p w' https://h",
                   with_settings("https://h",
                                 [](RequestSettings& s) {
                                     s.client_cert = "C:\\store/id.p12";
                                     s.passphrase = "p w";
                                 })},
        ImportCase{"certificate_type_the_name_does_not_give_is_listed",
                   "curl --cert id.pem --cert-type P12 --cert-type DER https://h",
                   with_settings("https://h", [](RequestSettings& s) { s.client_cert = "id.pem"; }),
                   {"--cert-type P12", "--cert-type DER"}},
        ImportCase{
            "location_is_the_default_and_no_location_turns_it_off",
            "curl -L http://h --no-location",
            with_settings("http://h", [](RequestSettings& s) { s.follow_redirects = false; })},
        ImportCase{"no_location_then_location_follows", "curl --no-location -L http://h",
                   request_of("GET", "http://h")}),
    [](const auto& row) { return std::string(row.param.name); });

// An expected part that carries its text directly; file stays empty. The default for type means
// that no content type is expected on the part.
FormPart text_part(std::string name, std::string value, std::string type = {}) {
    FormPart part;
    part.name = std::move(name);
    part.value = std::move(value);
    part.content_type = std::move(type);
    return part;
}

// An expected part that names a file; value stays empty, since the importer records the path and
// not the contents.
FormPart file_part(std::string name, std::string file, std::string type = {}) {
    FormPart part;
    part.name = std::move(name);
    part.file = std::move(file);
    part.content_type = std::move(type);
    return part;
}

// A file sent by -F or -T is recorded by its path, so unlike the data options these rows expect no
// note about a file being read. In the last row -T - names no file, so the option is listed and
// the method stays GET.
INSTANTIATE_TEST_SUITE_P(
    Bodies, CurlImport,
    testing::Values(
        ImportCase{"form_parts_in_order",
                   "curl http://h -F 'name=Ann Lee' -F 'doc=@\"/tmp/a;b "
                   "\\\"c\\\".x\";type=application/vnd.x' "
                   "-F 'pic=@photo.png;filename=photo.png' -F 'j=@d.json;type=application/json' "
                   "-F 'n=\"q;1\";headers=\"content-type: text/x; charset=utf-8\"' "
                   "--form-string 'raw=@not;type=x' "
                   "-F empty=",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            e.body_type = "Multipart form";
                            // Quotes around a file name protect its semicolon, and \" inside them
                            // gives a plain quote. A filename equal to the file's own name is
                            // accepted, and application/json for d.json is not stored, while
                            // application/vnd.x is. The headers= field can supply a content type,
                            // and --form-string takes @ and ;type= as ordinary text.
                            e.parts = {text_part("name", "Ann Lee"),
                                       file_part("doc", "/tmp/a;b \"c\".x", "application/vnd.x"),
                                       file_part("pic", "photo.png"),
                                       file_part("j", "d.json"),
                                       text_part("n", "q;1", "text/x; charset=utf-8"),
                                       text_part("raw", "@not;type=x"),
                                       text_part("empty", "")};
                        })},
        ImportCase{"form_parts_a_part_cannot_hold_are_listed",
                   "curl -X PUT http://h -F 'a=<file.txt' -F 'b=@x,y' -F 'c=@f;filename=other' "
                   "-F noequals -F 'd=@f;headers=X-A: 1' -F 'e=\"open' -F 'f=@-' -F ok=1",
                   with(request_of("PUT", "http://h"),
                        [](HistoryEntry& e) {
                            e.body_type = "Multipart form";
                            // A part that cannot be held exactly is left out whole and listed, not
                            // imported in a reduced form. One usable part is still enough to make
                            // the body multipart.
                            e.parts = {text_part("ok", "1")};
                        }),
                   {"-F a=<file.txt", "-F b=@x,y", "-F c=@f;filename=other", "-F noequals",
                    "-F d=@f;headers=X-A: 1", "-F e=\"open", "-F f=@-"}},
        ImportCase{"form_parts_with_data_are_listed",
                   "curl http://h -d a=1 -F b=2",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            // A request has one kind of body. The -d data is kept and the form
                            // part is listed.
                            e.body_type = "Form URL-encoded";
                            e.body = "a=1";
                        }),
                   {"-F b=2"}},
        ImportCase{"upload_file_is_a_file_body_put", "curl -T './my data.bin' http://h/up",
                   with(request_of("PUT", "http://h/up"),
                        [](HistoryEntry& e) {
                            // -T makes the method PUT without an -X, and the path keeps its space
                            // and its leading ./ as typed.
                            e.body_type = "File";
                            e.body_file = "./my data.bin";
                        })},
        ImportCase{"upload_file_with_a_method", "curl -X POST --upload-file data.bin http://h",
                   with(request_of("POST", "http://h"),
                        [](HistoryEntry& e) {
                            // An explicit -X takes precedence over the PUT that the upload would
                            // choose.
                            e.body_type = "File";
                            e.body_file = "data.bin";
                        })},
        ImportCase{"upload_from_standard_input_is_listed",
                   "curl -T - http://h",
                   request_of("GET", "http://h"),
                   {"-T -"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A line break or a pipe ends a command. The echo line and the jq after the pipe are dropped
// without failing the import, and the requests come out in the order typed.
TEST(CurlImportCommands, SeveralCommandsGiveSeveralRequestsAndOtherProgramsAreSkipped) {
    auto imported = import_curl_commands(
        "curl http://a\n"
        "echo done\n"
        "curl -X DELETE http://b | jq .\n",
        test_file);
    ASSERT_TRUE(imported.has_value()) << imported.error().message;
    // Has to stop the test on a wrong count, because the lines after it index both elements.
    ASSERT_EQ(imported->size(), 2U);
    EXPECT_EQ((*imported)[0].request, request_of("GET", "http://a"));
    EXPECT_EQ((*imported)[1].request, request_of("DELETE", "http://b"));
}

TEST(CurlImportCommands, FailsWithTheReason) {
    // Each pair is the pasted text and the exact message. Columns count from 1, so in the first
    // text the quote after the four letters and the space is column 6. The last pair shows that
    // one bad command fails the whole import, even though the command before it is complete.
    const std::pair<std::string, std::string> cases[] = {
        {"curl 'http://h",
         "The command is not complete: the single quote at line 1, column 6 is "
         "never closed."},
        {"wget http://h", "No curl command found."},
        {"curl -s -H 'A: 1'", "The curl command has no URL."},
        {"curl http://a\ncurl -s", "The curl command has no URL."},
    };
    for (const auto& [text, message] : cases) {
        // Adds the command text to any failure in this pass of the loop, since the line number
        // alone would not tell which pair failed.
        SCOPED_TRACE(text);
        auto imported = import_curl_commands(text, test_file);
        ASSERT_FALSE(imported.has_value());
        EXPECT_EQ(imported.error().message, message);
    }
}

TEST(CurlImportCommands, RecognisesPastedCommands) {
    // Leading blanks and line breaks are skipped, and the bare word is enough. The caret samples
    // are in the style of the Windows command prompt.
    for (const char* text :
         {"curl http://h", "  \n\tcurl\n", "curl.exe ^\"x^\"", "CURL.EXE x", "curl ^\n x"}) {
        EXPECT_TRUE(looks_like_curl_command(text)) << text;
    }
    // The word must come first and stand alone, so curly, xcurl and a URL ending in curl are
    // refused. Case matters for the bare name: Curl is refused although CURL.EXE is accepted.
    for (const char* text : {"curly://h", "http://h/curl", "xcurl a", "Curl http://h", ""}) {
        EXPECT_FALSE(looks_like_curl_command(text)) << text;
    }
}

TEST(CurlImportCommands, NoteLineSaysWhatWasReadAndWhatWasNotImported) {
    ImportedRequest imported;
    // With nothing to report the line is empty, without a lone "Not imported:" label.
    EXPECT_EQ(import_note_line(imported), "");
    imported.not_imported = {"--resolve api:443:10.0.0.1", "--cert client.pem"};
    EXPECT_EQ(import_note_line(imported),
              "Not imported: --resolve api:443:10.0.0.1, --cert client.pem");
    // Notes go in front of the leftovers whatever order the fields are filled in. Each note brings
    // its own full stop, and the list of leftovers ends without one.
    imported.notes = {"Body read from a.json."};
    EXPECT_EQ(import_note_line(imported),
              "Body read from a.json. Not imported: --resolve api:443:10.0.0.1, --cert client.pem");
}

// Leaves out the second argument of import_curl_commands, so this test uses the importer's default
// file reader in place of test_file.
TEST(CurlImportCommands, ReadsDataFilesFromDisk) {
    const std::string path = testing::TempDir() + "curl_import_body.txt";
    {
        // Binary mode keeps the line feed a single byte on Windows too, as the body is compared
        // byte for byte.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("a=1\nb=2", file);
        std::fclose(file);
    }
    // The single quotes keep a temporary path with spaces or backslashes in one piece.
    auto imported = import_curl_commands("curl http://h --data-binary '@" + path + "'");
    // Removed before the first ASSERT, so a failed import does not leave the file behind. The read
    // further down also needs the path to be missing by then.
    std::remove(path.c_str());
    ASSERT_TRUE(imported.has_value()) << imported.error().message;
    EXPECT_EQ(imported->front().request.body, "a=1\nb=2");
    auto missing = read_data_file(path);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace quorvel

// Multipart and file bodies against real servers on 127.0.0.1: the raw server shows the bytes
// that arrived, the upload server reads large bodies as they stream and checks forms part by part.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "request/http_send.h"
#include "request/streamed_assembly.h"
#include "request_test_support.h"
#include "test_servers.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing_support::raw_server;
using testing_support::upload_server;
using namespace std::string_literals;

// A folder of its own for each test, removed afterwards.
class SendUpload : public testing::Test {
  protected:
    // A port of 0 marks a server that did not start, so the suite fails here with that server's
    // own error text and not later with refused connections.
    static void SetUpTestSuite() {
        ASSERT_NE(raw_server().port(), 0) << raw_server().error();
        ASSERT_NE(upload_server().port(), 0) << upload_server().error();
    }
    void SetUp() override {
        // The process id and the test's name keep two runs of the binary, and two tests of one
        // run, out of each other's files. Process 4242 running LargeSparseFileStreamsWhole gets
        // quorvel-upload-4242-LargeSparseFileStreamsWhole.
        folder_ = fs::temp_directory_path() /
                  ("quorvel-upload-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown can leave a folder behind, and process ids come round
        // again. Old entries would make mkfifo and create_symlink fail, because both refuse a name
        // that exists.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Takes the bytes as a view with a length, so content may hold zero bytes. The returned path
    // is what a part or a file body is given.
    std::string write_file(const std::string& name, std::string_view bytes) const {
        const fs::path path = folder_ / name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // whole content is on disk before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // A file of `size` bytes that holds no data blocks: reading it gives zeros.
    std::string sparse_file(const std::string& name, std::uint64_t size) const {
        const fs::path path = folder_ / name;
        // resize_file works only on a file that exists, so an empty one is created and closed
        // first. Growing it then sets the length without writing any data.
        std::ofstream(path, std::ios::binary).close();
        fs::resize_file(path, size);
        return path.string();
    }

    // Set in SetUp from the test's name, and removed with everything in it after the test.
    fs::path folder_;
};

// The parts in these tests are written as name, text value, file path, Content-Type. An empty path
// makes a text part, and an empty type means that none was typed.
OutgoingRequest multipart_to(std::string url, std::vector<OutgoingPart> parts) {
    OutgoingRequest request = request_to(std::move(url), "POST");
    request.streamed = {StreamedBody::Kind::Multipart, std::move(parts), {}};
    return request;
}

// A file body as a tab sends it: its Content-Type from its name.
OutgoingRequest file_to(std::string url, std::string_view path, std::string method = "POST") {
    OutgoingRequest request = request_to(std::move(url), std::move(method));
    // Passes no parts, only the path. An empty path is let through as well, which the "no file
    // chosen" check relies on.
    attach_streamed_body(request, file_body_position, {}, path);
    return request;
}

// The value of the head field `name` (exact case) in a raw request, or empty.
std::string field_of(std::string_view raw, std::string_view name) {
    // The leading line break ties the match to the start of a field, so asking for "Type" does not
    // hit "Content-Type". The request line comes first, so even the first field has a break before
    // it. The search runs on into the body, where a part's Content-Type could match, but the
    // head's field is found first when there is one.
    const std::string key = "\r\n" + std::string(name) + ": ";
    const std::size_t at = raw.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = at + key.size();
    // For "POST /echo HTTP/1.1\r\nExpect: x\r\n" the key of 10 characters is found at 19, so the
    // value starts at 29 and ends before the break at 30. Without a closing break, substr cuts the
    // oversized length to the end of the text.
    return std::string(raw.substr(start, raw.find("\r\n", start) - start));
}

// Splits at the first blank line, which ends the head. The blank lines inside a multipart body
// come later and stay in the result. The 4 skips the two line breaks themselves; input with no
// blank line gives an empty string.
std::string body_of(std::string_view raw) {
    const std::size_t end = raw.find("\r\n\r\n");
    return end == std::string_view::npos ? std::string() : std::string(raw.substr(end + 4));
}

TEST_F(SendUpload, MultipartArrivesFramedByteForByte) {
    // The s suffix keeps the zero byte and what follows it: the file is 15 bytes long, where a
    // plain literal would stop after 11. It shows that file content is not treated as a C string.
    const std::string file = write_file("a.txt", "file bytes\n\0end"s);
    const std::string binary = write_file("blob", "\x01\x02");
    // Four parts cover the four combinations: text without a type, text with one, a file whose
    // type comes from its name, and a file whose type is typed.
    const SendOutcome outcome = send_request(
        multipart_to(raw_server().url("/echo"), {{"note", "hi there", "", ""},
                                                 {"meta", "{\"a\":1}", "", "application/json"},
                                                 {"upload", "", file, ""},
                                                 {"raw", "", binary, "image/x-test"}}));
    ASSERT_TRUE(outcome) << outcome.error();
    const std::string& raw = outcome->body;
    const std::string type = field_of(raw, "Content-Type");
    ASSERT_TRUE(type.starts_with("multipart/form-data; boundary=")) << raw;
    // The boundary is chosen anew by the sender, so it is read out of the head and not written
    // down here. In the body each delimiter is that boundary with two more dashes in front.
    const std::string b = "--" + type.substr(type.find('=') + 1);
    // Only the untyped text part goes without a Content-Type line, and only file parts have a
    // filename, which is the last piece of the path. The s suffix on one literal covers the
    // adjacent ones joined to it, so the zero byte survives here too. The closing delimiter has
    // two dashes at its end.
    const std::string expected =
        b + "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nhi there\r\n" + b +
        "\r\nContent-Disposition: form-data; name=\"meta\"\r\nContent-Type: application/json"
        "\r\n\r\n{\"a\":1}\r\n" +
        b +
        "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"a.txt\"\r\n"
        "Content-Type: text/plain\r\n\r\nfile bytes\n\0end\r\n"s +
        b +
        "\r\nContent-Disposition: form-data; name=\"raw\"; filename=\"blob\"\r\n"
        "Content-Type: image/x-test\r\n\r\n\x01\x02\r\n" +
        b + "--\r\n";
    EXPECT_EQ(body_of(raw), expected);
    // The length counts delimiters and part heads as well as content, so the full size was known
    // before the body went out.
    EXPECT_EQ(field_of(raw, "Content-Length"), std::to_string(expected.size()));
    // field_of gives an empty string for an absent field. libcurl can add "Expect: 100-continue"
    // to an upload by itself and then hold the body back for the server's answer.
    EXPECT_EQ(field_of(raw, "Expect"), "");
}

// A typed Content-Type names the form's type; libcurl still gives it the boundary it frames
// the parts with, so the server can read them.
TEST_F(SendUpload, ATypedFormTypeKeepsTheBoundary) {
    OutgoingRequest request = multipart_to(upload_server().url("/parts"), {{"a", "1", "", ""}});
    request.headers = {{"Content-Type", "multipart/form-data"}};
    const SendOutcome outcome = send_request(request);
    ASSERT_TRUE(outcome) << outcome.error();
    // The server lists a part as name|filename|type|size|content. Here the part "a" has no
    // filename and no type, and holds the single byte "1".
    EXPECT_EQ(outcome->body, "a|||1|1");
    EXPECT_EQ(outcome->status, 200);
}

// The server refuses any part that carries no Content-Type: every file part carries one (the
// typed one, else its file's), a text part only when one is typed.
TEST_F(SendUpload, FilePartsAlwaysCarryAContentType) {
    const std::string json = write_file("data.json", "{}");
    // An extension with no known type must still give a type, and application/octet-stream is the
    // one expected.
    const std::string unknown = write_file("notes.unknownext", "x");
    struct Case {
        const char* name;
        std::vector<OutgoingPart> parts;
        std::uint16_t status;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"typed_and_guessed",
         {{"a", "", json, ""}, {"b", "", unknown, ""}, {"c", "1", "", "text/plain"}},
         200,
         "a|data.json|application/json|2|{}\n"
         "b|notes.unknownext|application/octet-stream|1|x\n"
         "c||text/plain|1|1"},
        {"untyped_text_refused",
         {{"a", "", json, ""}, {"plain", "1", "", ""}},
         400,
         "part without content type: plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The query typed=1 is what makes the server refuse parts without a type. In the second
        // case the file part passes and the answer names "plain", the untyped text part.
        const SendOutcome outcome =
            send_request(multipart_to(upload_server().url("/parts?typed=1"), c.parts));
        ASSERT_TRUE(outcome) << outcome.error();
        EXPECT_EQ(outcome->status, c.status);
        EXPECT_EQ(outcome->body, c.answer);
    }
}

// The counter is compared before and after a refused send, so asking for it must not raise it. A
// function that returns a value cannot use ASSERT, so a failed request is recorded with EXPECT and
// counted as 0.
std::uint64_t requests_seen() {
    const SendOutcome seen = send_request(request_to(upload_server().url("/seen")));
    EXPECT_TRUE(seen) << seen.error();
    return seen ? std::stoull(seen->body) : 0;
}

// Nothing goes out when a file cannot be read: not the head, not the other parts.
TEST_F(SendUpload, UnreadableFileRefusesTheSendNamingIt) {
    const std::string good = write_file("good.txt", "ok");
    // Taking away the file's permissions does not hinder the clean-up, because removing a file
    // depends on the rights of its folder.
    const std::string locked = write_file("locked.txt", "secret");
    ::chmod(locked.c_str(), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A send
    // that opened it that way would hang instead of giving the expected error.
    const std::string fifo = (folder_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link itself exists but its target does not. The error must carry the link's path, the
    // one the request named, and not the target's.
    const std::string dangling = (folder_ / "link").string();
    fs::create_symlink(folder_ / "gone", dangling);
    const std::string missing = (folder_ / "missing.bin").string();
    struct Case {
        const char* name;
        std::string path;
        std::string error;
    };
    std::vector<Case> cases = {
        {"missing", missing, "cannot read file " + missing + ": No such file or directory"},
        {"dangling_link", dangling, "cannot read file " + dangling + ": No such file or directory"},
        {"folder", folder_.string(), "cannot read file " + folder_.string() + ": Is a directory"},
        {"fifo", fifo, "cannot read file " + fifo + ": Invalid argument"},
    };
    if (::geteuid() != 0) {  // permissions do not bind root
        cases.push_back(
            {"no_permission", locked, "cannot read file " + locked + ": Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sends of a case lie between two readings of the counter. The readable file is
        // listed first among the parts, so a send that only noticed the bad file on reaching it
        // would already have been counted.
        const std::uint64_t before = requests_seen();
        const SendOutcome as_part = send_request(multipart_to(
            upload_server().url("/count"), {{"good", "", good, ""}, {"bad", "", c.path, ""}}));
        ASSERT_FALSE(as_part);
        EXPECT_EQ(as_part.error(), c.error);
        const SendOutcome as_body = send_request(file_to(upload_server().url("/count"), c.path));
        ASSERT_FALSE(as_body);
        EXPECT_EQ(as_body.error(), c.error);
        EXPECT_EQ(requests_seen(), before);
    }
    // With an empty path there is neither a name nor a system error to report, so the message has
    // a wording of its own.
    const SendOutcome no_file = send_request(file_to(upload_server().url("/count"), ""));
    ASSERT_FALSE(no_file);
    EXPECT_EQ(no_file.error(), "cannot read file: no file chosen");
}

TEST_F(SendUpload, FileBodyArrivesWithItsTypeAndTheMethodAsNamed) {
    const std::string file = write_file("doc.json", "{\"k\":[1,2]}\n");
    struct Case {
        const char* name;
        std::string method;
        std::vector<NameValue> typed;
        std::string content_type;
    };
    const std::vector<Case> cases = {
        {"type_from_name", "POST", {}, "application/json"},
        {"typed_type_wins", "PUT", {{"content-type", "text/x-mine"}}, "text/x-mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutgoingRequest request = request_to(raw_server().url("/echo"), c.method);
        // The typed headers are in place before attach_streamed_body is called, which is why the
        // request is built here and not with file_to.
        request.headers = c.typed;
        attach_streamed_body(request, file_body_position, {}, file);
        const SendOutcome outcome = send_request(request);
        ASSERT_TRUE(outcome) << outcome.error();
        const std::string& raw = outcome->body;
        EXPECT_TRUE(raw.starts_with(c.method + " /echo HTTP/1.1\r\n")) << raw;
        EXPECT_EQ(body_of(raw), "{\"k\":[1,2]}\n");
        // The 11 characters of the JSON and its newline make 12 bytes.
        EXPECT_EQ(field_of(raw, "Content-Length"), "12");
        // A typed field goes out in the spelling it was typed in, lower case in the second case,
        // and field_of matches exact case only. The search therefore uses the spelling that
        // belongs to the case.
        EXPECT_NE(raw.find(c.typed.empty() ? "Content-Type: " + c.content_type
                                           : "content-type: " + c.content_type),
                  std::string::npos)
            << raw;
    }
}

// A large sparse file streams through as body and as part: every byte arrives.
TEST_F(SendUpload, LargeSparseFileStreamsWhole) {
    // 200 MiB, that is 209,715,200 bytes.
    constexpr std::uint64_t size = 200ull << 20;
    const std::string big = sparse_file("big.bin", size);
    const SendOutcome as_body = send_request(file_to(upload_server().url("/count"), big, "PUT"));
    ASSERT_TRUE(as_body) << as_body.error();
    // Holes read back as zeros, so the count of zero bytes must equal the size: a damaged byte
    // shows up as well as a lost one.
    EXPECT_EQ(as_body->body, "{\"bytes\": " + std::to_string(size) +
                                 ", \"zero_bytes\": " + std::to_string(size) +
                                 ", \"content_type\": \"application/octet-stream\", "
                                 "\"method\": \"PUT\"}");
    const SendOutcome as_part = send_request(
        multipart_to(upload_server().url("/parts"), {{"n", "v", "", ""}, {"big", "", big, ""}}));
    ASSERT_TRUE(as_part) << as_part.error();
    // The listing gives the part's full size but only its first 16 bytes, here all zero.
    EXPECT_EQ(as_part->body, "n|||1|v\nbig|big.bin|application/octet-stream|" +
                                 std::to_string(size) + "|" + std::string(16, '\0'));
    // The count is asserted before parts[1] is read, since an index past the end is undefined
    // behaviour.
    ASSERT_EQ(as_part->sent.parts.size(), 2u);
    EXPECT_EQ(as_part->sent.parts[1].size, size);
}

// 307 and 308 send the file again from its start; 303 and a POST's 302 drop it.
TEST_F(SendUpload, RedirectsResendOrDropTheStreamedBody) {
    const std::string file = write_file("f.txt", "0123456789");
    struct Case {
        int status;
        std::string arrived;
    };
    // The answers are those for the file body. The digit "0" in the file is a character and not a
    // zero byte, so zero_bytes stays 0. A dropped body also loses its Content-Type, and the method
    // turns into GET.
    const std::vector<Case> cases = {
        {307, R"({"bytes": 10, "zero_bytes": 0, "content_type": "text/plain", "method": "POST"})"},
        {308, R"({"bytes": 10, "zero_bytes": 0, "content_type": "text/plain", "method": "POST"})"},
        {303, R"({"bytes": 0, "zero_bytes": 0, "content_type": "", "method": "GET"})"},
        {302, R"({"bytes": 0, "zero_bytes": 0, "content_type": "", "method": "GET"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string path = "/redirect?status=" + std::to_string(c.status) + "&to=/count";
        // Both requests use the default method POST, which the 302 case depends on.
        for (const OutgoingRequest& request :
             {file_to(upload_server().url(path), file),
              multipart_to(upload_server().url(path), {{"f", "", file, ""}})}) {
            const SendOutcome outcome = send_request(request);
            ASSERT_TRUE(outcome) << outcome.error();
            // When the body is dropped, both kinds of request arrive alike. When a form is sent
            // again, its size and type include a boundary that differs from send to send, so only
            // the presence of the boundary is checked.
            if (request.streamed.kind == StreamedBody::Kind::File || c.status < 307) {
                EXPECT_EQ(outcome->body, c.arrived);
            } else {
                EXPECT_NE(outcome->body.find("multipart/form-data; boundary="), std::string::npos)
                    << outcome->body;
            }
        }
    }
}

// The summary of what was sent: the head as written, credentials masked, and the parts.
TEST_F(SendUpload, SentRequestShowsTheHeadMaskedAndTheParts) {
    const std::string file = write_file("photo.png", std::string(1234, 'p'));
    OutgoingRequest request = multipart_to(upload_server().url("/parts"),
                                           {{"title", "cat", "", ""}, {"image", "", file, ""}});
    request.headers = {{"Authorization", "Bearer s3cret"},
                       {"X-Key", "k3y"},
                       {"Cookie", "sid=qqzz"},
                       {"X-Plain", "shown"}};
    // Authorization and Cookie are masked by their names, while X-Key is an ordinary name that
    // counts as a credential because it is set here. X-Plain shows that other fields stay
    // readable.
    request.api_key_header = "X-Key";
    const SendOutcome outcome = send_request(request);
    ASSERT_TRUE(outcome) << outcome.error();
    const SentRequest& sent = outcome->sent;
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, upload_server().url("/parts"));
    // Joining the fields into one text lets the checks below find a secret wherever it turns up,
    // even under another field's name.
    std::string head;
    for (const NameValue& field : sent.headers) {
        head += field.name + ": " + field.value + "\n";
    }
    EXPECT_EQ(head.find("s3cret"), std::string::npos) << head;
    EXPECT_EQ(head.find("k3y"), std::string::npos) << head;
    EXPECT_EQ(head.find("qqzz"), std::string::npos) << head;
    // The mask is eight dots for values of 13, 3 and 8 characters, so it does not give away the
    // length, and the word "Bearer" is hidden too. The last entry stops at the boundary, whose
    // value is not known beforehand.
    for (const std::string line :
         {"Authorization: ••••••••\n", "X-Key: ••••••••\n", "Cookie: ••••••••\n",
          "X-Plain: shown\n", "Content-Type: multipart/form-data; boundary="}) {
        EXPECT_NE(head.find(line), std::string::npos) << line << " in " << head;
    }
    // A part is summed up as name, filename, type and size. The text part reports the 3 bytes of
    // "cat" but not the text.
    EXPECT_EQ(sent.parts, (std::vector<SentPart>{{"title", "", "", 3},
                                                 {"image", "photo.png", "image/png", 1234}}));
}

}  // namespace
}  // namespace quorvel

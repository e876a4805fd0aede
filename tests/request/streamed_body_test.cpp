/*
 * Checks the content type chosen from a file's extension, the replacement of a typed body by a
 * form or a file, and the listing of a sent head with its credentials masked. The attach test
 * first builds each request with prepare_outgoing_request, because attach_streamed_body changes an
 * existing request in place.
 */
#include "request/streamed_body.h"

#include <gtest/gtest.h>

#include "request/request_assembly.h"
#include "request/sent_request.h"
#include "request/streamed_assembly.h"

namespace quorvel {
namespace {

// Only the text after the last dot of the last path component counts: report.tar.gz is gzip, and
// the dot in /x.dir/noext belongs to a folder.
TEST(ContentTypeForFile, FromTheLastExtensionIgnoringCase) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/a/b/photo.PNG", "image/png"},
        {"report.tar.gz", "application/gzip"},
        {"/x.dir/noext", "application/octet-stream"},
        {"/home/u/.json", "application/octet-stream"},  // a hidden name, not an extension
        {"data.json", "application/json"},
        {"page.html", "text/html"},
        {"trailing.", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(content_type_for_file(path), type);
    }
}

// The text of a multipart or file tab never goes as a body: only the streamed body does.
TEST(AttachStreamedBody, TakesEnabledNamedPartsOrTheFileByPosition) {
    // Two of the four parts survive: "off" is disabled and the third has no name. The first part's
    // content type loses its outer spaces, and the file part drops its text.
    const std::vector<FormPart> parts = {
        {"a", "1", "", std::nullopt, " text/x ", true},
        {"off", "2", "", std::nullopt, "", false},
        {"", "nameless", "", std::nullopt, "", true},
        {"f", "ignored for a file", "/tmp/f.txt", 3, "", true},
    };
    OutgoingRequest multipart =
        prepare_outgoing_request("POST", "http://h/", {}, {}, {}, {}, 5, "typed text");
    attach_streamed_body(multipart, multipart_body_position, parts, "/unused");
    EXPECT_FALSE(multipart.body);
    // A form gets no Content-Type header at this step, whereas the file request below gets one
    // from its extension.
    EXPECT_TRUE(multipart.headers.empty());
    EXPECT_EQ(multipart.streamed,
              (StreamedBody{StreamedBody::Kind::Multipart,
                            {{"a", "1", "", "text/x"}, {"f", "", "/tmp/f.txt", ""}},
                            {}}));

    OutgoingRequest file = prepare_outgoing_request("PUT", "http://h/", {}, {}, {}, {}, 6, "x");
    attach_streamed_body(file, file_body_position, parts, "/d/photo.jpg");
    EXPECT_FALSE(file.body);
    EXPECT_EQ(file.streamed, (StreamedBody{StreamedBody::Kind::File, {}, "/d/photo.jpg"}));
    EXPECT_EQ(file.headers, (std::vector<NameValue>{{"Content-Type", "image/jpeg"}}));

    // Position 1 selects neither form nor file, so the parts and the path are ignored and the
    // typed body stays.
    OutgoingRequest json = prepare_outgoing_request("POST", "http://h/", {}, {}, {}, {}, 1, "{}");
    attach_streamed_body(json, 1, parts, "/d/photo.jpg");
    EXPECT_TRUE(json.streamed.empty());
    EXPECT_EQ(json.body, "{}");
}

TEST(SentHeadFields, MasksCredentialsKeepsTheRestInOrder) {
    const std::string head =
        "POST /x HTTP/1.1\r\nHost: h\r\nauthorization: Basic dTpw\r\nX-Api: key\r\n"
        "Proxy-Authorization: p\r\nCOOKIE: a=1\r\nAccept: */*\r\n\r\n";
    // The second argument names one more header to mask, matched without regard to case. Field
    // names keep their original spelling.
    EXPECT_EQ(sent_head_fields(head, "x-api"),
              (std::vector<NameValue>{{"Host", "h"},
                                      {"authorization", std::string(masked_value)},
                                      {"X-Api", std::string(masked_value)},
                                      {"Proxy-Authorization", std::string(masked_value)},
                                      {"COOKIE", std::string(masked_value)},
                                      {"Accept", "*/*"}}));
    EXPECT_EQ(sent_head_fields(head, "").at(2), (NameValue{"X-Api", "key"}));
}

}  // namespace
}  // namespace quorvel

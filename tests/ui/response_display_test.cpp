/*
 * Checks what shown_outcome makes of a finished response: the text shown by default, the raw JSON
 * text, the bytes kept for saving, the body kind and the proposed file name. A small builder
 * supplies a 200 response, which one test varies over a table of body kinds and the other fills
 * past the display limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/response_display.h"

namespace quorvel {
namespace {

ResponseSummary response(std::string body, std::string content_type) {
    ResponseSummary summary;
    summary.status = 200;
    summary.reason = "OK";
    summary.version = "HTTP/1.1";
    summary.headers = {{"content-type", std::move(content_type)}};
    // The size is read before the body is moved from, since a moved-from string has no dependable
    // length.
    summary.size = body.size();
    summary.body = std::move(body);
    return summary;
}

TEST(ShownOutcome, KeepsTheBodyAsReceivedBesideWhatIsShown) {
    struct Case {
        const char* name;
        ResponseSummary summary;
        bool is_json;
        BodyKind kind;
        std::string body;      // shown by default
        std::string raw_body;  // shown on request, for JSON
        std::string bytes;     // saved
        std::string file_name;
    };
    // The shown text holds a three-byte replacement character where one byte 0xff was received, so
    // the size is taken from original_body: 8 bytes, not 10.
    ResponseSummary repaired = response("ok \ufffd end", "text/plain");
    repaired.original_body = "ok \xff end";
    repaired.size = repaired.original_body.size();
    const Case cases[] = {
        {"json", response("{\"b\":1,\"a\":[true]}", "application/json"), true, BodyKind::Json,
         "{\n  \"a\": [\n    true\n  ],\n  \"b\": 1\n}", "{\"b\":1,\"a\":[true]}",
         "{\"b\":1,\"a\":[true]}", "users.json"},
        {"json_looking_text", response(" [1,2]", "text/plain"), true, BodyKind::Json,
         "[\n  1,\n  2\n]", " [1,2]", " [1,2]", "users.txt"},
        {"not_parsed", response("{not json", "application/json"), false, BodyKind::Text,
         "{not json", "", "{not json", "users.json"},
        {"html", response("<p>hi</p>", "text/html"), false, BodyKind::Markup, "<p>hi</p>", "",
         "<p>hi</p>", "users.html"},
        // Not text: shown from its bytes, with no replacement characters made for it.
        {"not_utf8", repaired, false, BodyKind::Binary, "", "", "ok \xff end", "users.txt"},
        {"png", response("\x89PNG\r\n\x1a\n....", "application/octet-stream"), false,
         BodyKind::Image, "", "", "\x89PNG\r\n\x1a\n....", "users"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name comes from the last path segment without the query, "users", and the
        // content type picks the extension: application/json gives "users.json",
        // application/octet-stream adds none.
        const ShownOutcome shown = shown_outcome(c.summary, "https://x.test/api/users?page=1");
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->is_json, c.is_json);
        EXPECT_EQ(shown->body, c.body);
        EXPECT_EQ(shown->raw_body, c.raw_body);
        ASSERT_NE(shown->body_bytes, nullptr);
        EXPECT_EQ(*shown->body_bytes, c.bytes);
        EXPECT_EQ(shown->file_name, c.file_name);
        EXPECT_EQ(shown->kind, c.kind);
    }
}

TEST(ShownOutcome, BothFormsAreCutForDisplayButTheBytesAreWhole) {
    std::string body = "[\"";
    body.append(3'000'000, 'x');
    body.append("\"]");
    const ShownOutcome shown = shown_outcome(response(body, "application/json"));
    ASSERT_TRUE(shown.has_value());
    const std::string marker(response_truncation_marker);
    EXPECT_EQ(shown->raw_body, body.substr(0, response_display_limit) + marker);
    // Indenting puts five characters before the first x (bracket, line break, two spaces, quote),
    // and they count towards the limit.
    EXPECT_EQ(shown->body, "[\n  \"" + std::string(response_display_limit - 5, 'x') + marker);
    EXPECT_EQ(*shown->body_bytes, body);
    EXPECT_EQ(shown->file_name, "response.json");
}

}  // namespace
}  // namespace quorvel

#include <gtest/gtest.h>

#include <string>

#include "ui/body_kind.h"

namespace quorvel {
namespace {

using namespace std::string_literals;

TEST(BodyKind, ByContentTypeThenByTheFirstBytes) {
    struct Case {
        const char* name;
        std::string body;
        std::string content_type;  // none when empty
        BodyKind kind;
    };
    // A BMP header: "BM", sizes and offsets, then a 40-byte information header.
    const std::string bmp = "BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"s;
    const Case cases[] = {
        {"png_type", "anything", "image/png", BodyKind::Image},
        {"type_with_parameters_and_case", "x", "Image/JPEG; q=1", BodyKind::Image},
        {"svg_type", "<svg/>", "image/svg+xml", BodyKind::Image},
        {"webp_type", "x", "image/webp", BodyKind::Image},
        {"png_signature", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "application/octet-stream",
         BodyKind::Image},
        {"jpeg_signature", "\xFF\xD8\xFF\xE0"s, "", BodyKind::Image},
        {"gif_signature", "GIF89a\x01\0"s, "text/plain", BodyKind::Image},
        {"webp_signature", "RIFF\x10\0\0\0WEBPVP8 "s, "", BodyKind::Image},
        {"bmp_signature", bmp, "", BodyKind::Image},
        {"bm_text_is_text", "BMW cars are here", "", BodyKind::Text},
        {"svg_text", "  <svg xmlns=\"http://www.w3.org/2000/svg\"/>", "text/plain",
         BodyKind::Image},
        {"other_image_type_with_bytes", "\x01\x02\0"s, "image/tiff", BodyKind::Binary},
        {"invalid_utf8", "caf\xE9", "text/plain", BodyKind::Binary},
        {"nul_byte", "a\0b"s, "text/plain", BodyKind::Binary},
        {"html_type", "hello", "text/html; charset=utf-8", BodyKind::Markup},
        {"xml_type", "x", "application/atom+xml", BodyKind::Markup},
        {"markup_text", "\n<?xml version=\"1.0\"?><a/>", "", BodyKind::Markup},
        {"json_is_text_here", "{\"a\":1}", "application/json", BodyKind::Text},
        {"plain", "hello \xC3\xA9", "text/plain", BodyKind::Text},
        {"empty", "", "", BodyKind::Text},
        {"empty_with_an_image_type", "", "image/png", BodyKind::Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NameValue> headers;
        if (!c.content_type.empty()) {
            headers.push_back({"content-type", c.content_type});
        }
        EXPECT_EQ(classify_body(c.body, headers), c.kind);
    }
}

}  // namespace
}  // namespace quorvel

#include "request/gzip_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "request_test_support.h"

namespace quorvel {
namespace {

struct Decoded {
    std::string body;
    std::string fault;  // empty when the coded body decoded completely
};

// The coded body fed to one decoder in pieces of `piece` bytes, as a transfer hands them over.
Decoded decode_in_pieces(std::string_view coded, std::size_t piece) {
    GzipDecoder decoder;
    ResponseBody body(1024);
    GzipDecoder::Result result = GzipDecoder::Result::Ok;
    for (std::size_t at = 0; at < coded.size() && result == GzipDecoder::Result::Ok; at += piece) {
        result = decoder.decode(coded.substr(at, std::min(piece, coded.size() - at)), body);
    }
    if (result == GzipDecoder::Result::Ok) {
        result = decoder.finish();
    }
    return {body.take(), result == GzipDecoder::Result::Ok ? "" : decoder.fault()};
}

// Every split of a coded body, down to one byte at a time (inside the header, the magic bytes
// and the trailer), decodes to the same text or fails with the same words.
TEST(GzipDecoder, DecodesAlikeHoweverTheBodyIsSplit) {
    struct Case {
        const char* name;
        std::string coded;
        std::string body;
        std::string fault;
    };
    const std::string hello = gzip_hello;
    const Case cases[] = {
        {"one_member", hello, "hello", ""},
        {"two_members", hello + hello, "hellohello", ""},
        {"bytes_after_the_end", hello + "tail", "hello", "incorrect header check"},
        {"second_magic_byte_wrong", hello + "\x1f" + "x", "hello", "incorrect header check"},
        {"only_the_first_magic_byte_after", hello + "\x1f", "hello", "unexpected end of file"},
        {"cut_before_the_trailer", hello.substr(0, 21), "hello", "unexpected end of file"},
        {"wrong_checksum", hello.substr(0, 17) + std::string(4, '\0') + hello.substr(21), "hello",
         "incorrect data check"},
        {"not_gzip", "hello", "", "incorrect header check"},
    };
    for (const Case& c : cases) {
        for (std::size_t piece = 1; piece <= c.coded.size(); ++piece) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            const Decoded decoded = decode_in_pieces(c.coded, piece);
            EXPECT_EQ(decoded.fault, c.fault);
            if (c.fault.empty()) {
                EXPECT_EQ(decoded.body, c.body);
            }
        }
    }
}

}  // namespace
}  // namespace quorvel

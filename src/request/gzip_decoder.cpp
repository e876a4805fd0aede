#include "request/gzip_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "common/unicode_text.h"
#include "request/field_values.h"

namespace quorvel {
namespace {

// A window of 15 bits with 16 added: zlib reads a gzip header and trailer, nothing else.
constexpr int gzip_window_bits = 15 + 16;

}  // namespace

bool is_gzip_coding(std::string_view content_encoding) {
    int codings = 0;
    const bool all_gzip = for_each_list_item(content_encoding, [&codings](std::string_view coding) {
        if (equals_ignoring_ascii_case(coding, "identity")) {
            return true;
        }
        ++codings;
        return equals_ignoring_ascii_case(coding, "gzip") ||
               equals_ignoring_ascii_case(coding, "x-gzip");
    });
    // gzip applied twice would need two passes; such a body is kept as received too.
    return all_gzip && codings == 1;
}

void GzipDecoder::StreamEnd::operator()(z_stream_s* stream) const {
    inflateEnd(stream);
    delete stream;
}

GzipDecoder::GzipDecoder() {
    auto stream = std::make_unique<z_stream>();
    if (inflateInit2(stream.get(), gzip_window_bits) != Z_OK) {
        fault_ = "out of memory";
        return;
    }
    stream_.reset(stream.release());
}

GzipDecoder::~GzipDecoder() = default;

GzipDecoder::Result GzipDecoder::decode(std::string_view coded, ResponseBody& body) {
    if (!fault_.empty()) {
        return Result::Broken;
    }
    z_stream& stream = *stream_;
    while (!coded.empty()) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(coded.size(), UINT_MAX));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coded.data()));
        stream.avail_in = piece;
        int status = Z_OK;
        // Until the piece is used up and zlib holds no output back (it does when the room
        // it was given filled up).
        do {
            if (!in_member_) {
                inflateReset(&stream);
                in_member_ = true;
            }
            const bool within_limit = body.fill([&](char* out, std::size_t room) {
                stream.next_out = reinterpret_cast<Bytef*>(out);
                stream.avail_out = static_cast<uInt>(std::min<std::size_t>(room, UINT_MAX));
                const uInt offered = stream.avail_out;
                status = inflate(&stream, Z_NO_FLUSH);
                return static_cast<std::size_t>(offered - stream.avail_out);
            });
            if (!within_limit) {
                return Result::TooBig;
            }
            if (status == Z_STREAM_END) {
                in_member_ = false;  // what follows must be another member
            } else if (status != Z_OK && status != Z_BUF_ERROR) {
                fault_ = stream.msg != nullptr ? stream.msg : "invalid data";
                return Result::Broken;
            }
        } while (stream.avail_in > 0 || (stream.avail_out == 0 && status == Z_OK));
        coded.remove_prefix(piece);
    }
    return Result::Ok;
}

GzipDecoder::Result GzipDecoder::finish() {
    if (fault_.empty() && in_member_) {
        fault_ = "unexpected end of file";
    }
    return fault_.empty() ? Result::Ok : Result::Broken;
}

}  // namespace quorvel

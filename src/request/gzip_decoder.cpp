#include "request/gzip_decoder.h"

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstdint>

#include "common/unicode_text.h"
#include "request/field_values.h"

namespace quorvel {
namespace {

// ISA-L's inflate decodes a large body close to three times as fast as zlib's; its failures
// keep the words zlib gives them, which are the ones users and the tests know.
const char* fault_text(int status) {
    switch (status) {
        case ISAL_INVALID_WRAPPER:
            return "incorrect header check";
        case ISAL_UNSUPPORTED_METHOD:
            return "unknown compression method";
        case ISAL_INCORRECT_CHECKSUM:
            return "incorrect data check";
        case ISAL_INVALID_BLOCK:
            return "invalid block type";
        case ISAL_INVALID_SYMBOL:
            return "invalid code";
        case ISAL_INVALID_LOOKBACK:
            return "invalid distance too far back";
        default:
            return "invalid data";
    }
}

// Starts the next gzip member with the input that is still to be read.
void start_member(inflate_state& state) {
    std::uint8_t* next_in = state.next_in;
    const std::uint32_t avail_in = state.avail_in;
    isal_inflate_reset(&state);
    state.crc_flag = ISAL_GZIP;
    state.next_in = next_in;
    state.avail_in = avail_in;
}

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

void GzipDecoder::StateEnd::operator()(inflate_state* state) const {
    delete state;
}

GzipDecoder::GzipDecoder() : state_(new inflate_state) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_GZIP;
}

GzipDecoder::~GzipDecoder() = default;

bool GzipDecoder::magic_so_far() {
    static constexpr std::uint8_t magic[] = {0x1F, 0x8B};
    const std::uint8_t* in = state_->next_in;
    for (std::size_t i = 0; magic_seen_ + i < sizeof magic && i < state_->avail_in; ++i) {
        if (in[i] != magic[magic_seen_ + i]) {
            fault_ = fault_text(ISAL_INVALID_WRAPPER);
            return false;
        }
    }
    return true;
}

GzipDecoder::Result GzipDecoder::decode(std::string_view coded, ResponseBody& body) {
    if (!fault_.empty()) {
        return Result::Broken;
    }
    inflate_state& state = *state_;
    while (!coded.empty()) {
        const auto piece =
            static_cast<std::uint32_t>(std::min<std::size_t>(coded.size(), UINT32_MAX));
        state.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(coded.data()));
        state.avail_in = piece;
        // Until the piece is used up and the decoder holds no output back (it does when the
        // room it was given filled up).
        bool filled = false;
        do {
            if (!in_member_) {
                start_member(state);
                in_member_ = true;
                magic_seen_ = 0;
            }
            if (!magic_so_far()) {
                return Result::Broken;
            }
            const std::uint32_t offered_in = state.avail_in;
            int status = ISAL_DECOMP_OK;
            const bool within_limit = body.fill([&](char* out, std::size_t room) {
                state.next_out = reinterpret_cast<std::uint8_t*>(out);
                state.avail_out =
                    static_cast<std::uint32_t>(std::min<std::size_t>(room, UINT32_MAX));
                const std::uint32_t offered = state.avail_out;
                status = isal_inflate(&state);
                return static_cast<std::size_t>(offered - state.avail_out);
            });
            if (!within_limit) {
                return Result::TooBig;
            }
            magic_seen_ = std::min<std::size_t>(2, magic_seen_ + offered_in - state.avail_in);
            if (status < 0) {
                fault_ = fault_text(status);
                return Result::Broken;
            }
            if (state.block_state == ISAL_BLOCK_FINISH) {
                in_member_ = false;  // what follows must be another member
            }
            filled = state.avail_out == 0;
        } while (state.avail_in > 0 || (filled && in_member_));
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

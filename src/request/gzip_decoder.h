#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "request/response_body.h"

struct inflate_state;

namespace quorvel {

// True when the response's content codings (the Content-Encoding values joined by commas)
// are gzip alone, also named "x-gzip", with any "identity" ignored. Only such a body is
// decoded; a body in any other coding, or in gzip and another one, is kept as received.
[[nodiscard]] bool is_gzip_coding(std::string_view content_encoding);

// Decodes a gzip-coded body piece by piece onto the end of a ResponseBody: one gzip member or
// several in a row, and nothing after the last one.
class GzipDecoder {
  public:
    enum class Result { Ok, TooBig, Broken };

    GzipDecoder();
    ~GzipDecoder();
    GzipDecoder(const GzipDecoder&) = delete;
    GzipDecoder& operator=(const GzipDecoder&) = delete;

    // Decodes the next piece of the coded body. TooBig when the decoded body passed its limit.
    [[nodiscard]] Result decode(std::string_view coded, ResponseBody& body);
    // After the last piece: Broken when the coded body stopped inside a member.
    [[nodiscard]] Result finish();
    // Why the body is Broken, in zlib's words ("incorrect header check").
    [[nodiscard]] const std::string& fault() const { return fault_; }

  private:
    struct StateEnd {
        void operator()(inflate_state* state) const;
    };

    std::unique_ptr<inflate_state, StateEnd> state_;
    // Checks the magic bytes that open a member (the decoder itself waits for a whole header).
    [[nodiscard]] bool magic_so_far();

    bool in_member_ = false;
    std::size_t magic_seen_ = 0;  // bytes of the current member's magic already checked
    std::string fault_;
};

}  // namespace quorvel

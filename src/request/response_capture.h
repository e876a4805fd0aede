#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "request/gzip_decoder.h"
#include "request/outgoing_request.h"
#include "request/response_body.h"

namespace quorvel {

// Collects one hop's response from the HTTP library's callbacks: the head of the last
// response (interim 1xx heads are dropped, but their bytes count toward the one head limit),
// bounded in size and checked for what the library lets through, and the body, decoded when it is
// gzip-coded and bounded in decoded size.
class ResponseCapture {
  public:
    enum class Stop { None, HeadComplete, HeadTooBig, BodyTooBig, BadHead, BadBody };

    // stop_after_head: end the transfer once a final head is in (HEAD requests, and redirects
    // when follow_redirects: a redirect not followed is read whole, as any other response).
    ResponseCapture(std::size_t head_limit, std::size_t body_limit, bool stop_after_head,
                    bool follow_redirects = true);

    // One head line as delivered, line ending included. False asks to end the transfer.
    [[nodiscard]] bool add_header_line(std::string_view line);
    // A piece of the body as received. False asks to end the transfer (body over its limit,
    // or a gzip body that cannot be decoded).
    [[nodiscard]] bool add_body(std::string_view bytes);
    // Once the transfer has ended without a fault: a gzip body that stopped inside its coded
    // data stops the capture as BadBody.
    void finish_body();

    // Why the capture asked to end the transfer, if it did.
    [[nodiscard]] Stop stop() const { return stop_; }
    // What is wrong, for BadHead ("conflicting Content-Length values in the response") and
    // BadBody (the gzip decoder's reason).
    [[nodiscard]] const std::string& fault() const { return fault_; }
    // True once the head of a final (non-1xx) response has been read.
    [[nodiscard]] bool head_complete() const { return head_complete_; }
    // Bytes of every head of this hop so far, interim ones included (status lines and line
    // endings too): the one figure the head limit applies to.
    [[nodiscard]] std::size_t head_size() const { return head_size_; }
    // The status code from the current head's status line, 0 before one was read.
    [[nodiscard]] std::uint16_t status() const { return status_; }
    // The first raw value of a field, by lower-case name.
    [[nodiscard]] std::optional<std::string_view> field(std::string_view lower_name) const;
    // Where a redirect leads: the Location of a 301, 302, 303, 307 or 308 head, unless empty.
    [[nodiscard]] std::optional<std::string_view> redirect_location() const;
    // Fields in arrival order: names lower-cased, values trimmed but still raw bytes.
    [[nodiscard]] const std::vector<NameValue>& fields() const { return fields_; }
    // The (decoded) body bytes; leaves the capture's body empty.
    [[nodiscard]] std::string take_body() { return body_.take(); }

  private:
    void start_head(std::string_view status_line);
    [[nodiscard]] bool add_field(std::string_view line);
    [[nodiscard]] bool has_conflicting_lengths() const;
    void start_body();
    bool fail(Stop stop, std::string fault);

    std::size_t head_limit_;
    bool stop_after_head_;
    bool follow_redirects_;
    Stop stop_ = Stop::None;
    std::string fault_;
    bool head_complete_ = false;
    std::size_t head_size_ = 0;
    std::uint16_t status_ = 0;
    std::vector<NameValue> fields_;
    ResponseBody body_;
    std::unique_ptr<GzipDecoder> gzip_;  // set when the body is gzip-coded
};

// The fields as the summary lists them: distinct names in order of first appearance with all
// values of one name together, values decoded as UTF-8 with U+FFFD replacement.
[[nodiscard]] std::vector<NameValue> group_response_fields(const std::vector<NameValue>& fields);

}  // namespace quorvel

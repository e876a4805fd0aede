#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "request/outgoing_request.h"

namespace quorvel {

// Collects one hop's response from the HTTP library's callbacks: the head of the last
// response (interim 1xx heads are dropped), bounded in size, and the body, bounded in size.
class ResponseCapture {
  public:
    enum class Stop { None, HeadComplete, HeadTooBig, BodyTooBig };

    // stop_after_head: end the transfer once a final head is in (HEAD requests, redirects).
    ResponseCapture(std::size_t head_limit, std::size_t body_limit, bool stop_after_head);

    // One head line as delivered, line ending included. False asks to end the transfer.
    [[nodiscard]] bool add_header_line(std::string_view line);
    // A piece of the decoded body. False asks to end the transfer (body over its limit).
    [[nodiscard]] bool add_body(std::string_view bytes);

    // Why the capture asked to end the transfer, if it did.
    [[nodiscard]] Stop stop() const { return stop_; }
    // True once the head of a final (non-1xx) response has been read.
    [[nodiscard]] bool head_complete() const { return head_complete_; }
    // Bytes of the current head so far (status line and line endings included).
    [[nodiscard]] std::size_t head_size() const { return head_size_; }
    // The status code from the current head's status line, 0 before one was read.
    [[nodiscard]] std::uint16_t status() const { return status_; }
    // The first raw value of a field, by lower-case name.
    [[nodiscard]] std::optional<std::string_view> field(std::string_view lower_name) const;
    // Fields in arrival order: names lower-cased, values trimmed but still raw bytes.
    [[nodiscard]] const std::vector<NameValue>& fields() const { return fields_; }
    // The body bytes; leaves the capture's body empty.
    [[nodiscard]] std::string take_body() { return std::move(body_); }

  private:
    void start_head(std::string_view status_line);
    void add_field(std::string_view line);
    void reserve_announced_body();

    std::size_t head_limit_;
    std::size_t body_limit_;
    bool stop_after_head_;
    Stop stop_ = Stop::None;
    bool head_complete_ = false;
    std::size_t head_size_ = 0;
    std::uint16_t status_ = 0;
    std::vector<NameValue> fields_;
    std::string body_;
};

// The fields as the summary lists them: distinct names in order of first appearance with all
// values of one name together, values decoded as UTF-8 with U+FFFD replacement.
[[nodiscard]] std::vector<NameValue> group_response_fields(const std::vector<NameValue>& fields);

}  // namespace quorvel

#include "request/response_capture.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <utility>

#include "common/utf8.h"
#include "request/field_values.h"
#include "request/method_check.h"
#include "request/redirect_policy.h"

namespace quorvel {
namespace {

std::string_view without_line_ending(std::string_view line) {
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// A Content-Length value of digits alone, or nothing.
std::optional<std::size_t> announced_length(std::string_view value) {
    std::size_t length = 0;
    const char* end = value.data() + value.size();
    const auto parsed = std::from_chars(value.data(), end, length);
    if (value.empty() || parsed.ec != std::errc{} || parsed.ptr != end) {
        return std::nullopt;
    }
    return length;
}

}  // namespace

ResponseCapture::ResponseCapture(std::size_t head_limit, std::size_t body_limit,
                                 bool stop_after_head, bool follow_redirects)
    : head_limit_(head_limit),
      stop_after_head_(stop_after_head),
      follow_redirects_(follow_redirects),
      body_(body_limit) {}

bool ResponseCapture::fail(Stop stop, std::string fault) {
    stop_ = stop;
    fault_ = std::move(fault);
    return false;
}

bool ResponseCapture::add_header_line(std::string_view line) {
    if (head_complete_) {
        return true;  // trailer fields after a chunked body are not part of the head
    }
    if (line.starts_with("HTTP/")) {
        start_head(line);
    }
    head_size_ += line.size();
    if (head_size_ > head_limit_) {
        stop_ = Stop::HeadTooBig;
        return false;
    }
    const std::string_view content = without_line_ending(line);
    if (!content.empty()) {
        return add_field(content);
    }
    if (status_ >= 100 && status_ < 200) {
        return true;  // an interim head; the final one follows
    }
    head_complete_ = true;
    if (stop_after_head_ || (follow_redirects_ && redirect_location())) {
        stop_ = Stop::HeadComplete;
        return false;
    }
    start_body();
    return true;
}

void ResponseCapture::start_body() {
    std::string codings;
    for (const NameValue& field : fields_) {
        if (field.name == "content-encoding") {
            codings += field.value + ",";
        }
    }
    if (is_gzip_coding(codings)) {
        gzip_ = std::make_unique<GzipDecoder>();
        return;  // the decoded size is unknown until the body is read
    }
    // Any other body is kept as received, so its announced length is its size.
    if (const auto length = announced_length(field("content-length").value_or(""))) {
        body_.expect(*length);
    }
}

bool ResponseCapture::add_body(std::string_view bytes) {
    if (!gzip_) {
        return body_.append(bytes) || fail(Stop::BodyTooBig, {});
    }
    switch (gzip_->decode(bytes, body_)) {
        case GzipDecoder::Result::Ok:
            return true;
        case GzipDecoder::Result::TooBig:
            return fail(Stop::BodyTooBig, {});
        case GzipDecoder::Result::Broken:
            break;
    }
    return fail(Stop::BadBody, gzip_->fault());
}

void ResponseCapture::finish_body() {
    if (stop_ == Stop::None && gzip_ && gzip_->finish() == GzipDecoder::Result::Broken) {
        static_cast<void>(fail(Stop::BadBody, gzip_->fault()));
    }
}

std::optional<std::string_view> ResponseCapture::field(std::string_view lower_name) const {
    const auto found = std::ranges::find(fields_, lower_name, &NameValue::name);
    return found == fields_.end() ? std::nullopt : std::optional(std::string_view(found->value));
}

std::optional<std::string_view> ResponseCapture::redirect_location() const {
    // An empty Location names no target; the redirect is shown as the response it is.
    const auto location = field("location");
    if (!is_followed_redirect(status_) || !location || location->empty()) {
        return std::nullopt;
    }
    return location;
}

void ResponseCapture::start_head(std::string_view status_line) {
    // head_size_ keeps counting: a server could otherwise send any number of interim heads,
    // each under the limit, until the library's own cap ends the transfer with its own text.
    fields_.clear();
    status_ = 0;
    const auto space = status_line.find(' ');
    if (space != std::string_view::npos) {
        const std::string_view code = status_line.substr(space + 1, 3);
        std::from_chars(code.data(), code.data() + code.size(), status_);
    }
}

bool ResponseCapture::add_field(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        return true;
    }
    if ((line.front() == ' ' || line.front() == '\t') && !fields_.empty()) {
        // An obsolete folded continuation belongs to the previous field's value.
        std::string& value = fields_.back().value;
        value += ' ';
        value += trim_ows(line);
        return true;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        return true;  // libcurl itself refuses such a line
    }
    const std::string_view name = line.substr(0, colon);
    // A name that is no token, such as one with a space in it or before the colon, is refused
    // rather than guessed at: read leniently, "Content-Length : 9" would announce a length
    // that libcurl never applied.
    if (!is_http_token(name)) {
        return fail(Stop::BadHead, "invalid header name in the response");
    }
    fields_.push_back({ascii_lower(name), std::string(trim_ows(line.substr(colon + 1)))});
    if (fields_.back().name == "content-length" && has_conflicting_lengths()) {
        // libcurl would read the body by one of them; which one the server meant is unknown.
        return fail(Stop::BadHead, "conflicting Content-Length values in the response");
    }
    return true;
}

bool ResponseCapture::has_conflicting_lengths() const {
    // Repeated values, in several fields or as a list in one, are allowed when all are equal.
    std::optional<std::string_view> first;
    const auto same_as_first = [&first](std::string_view value) {
        first = first.value_or(value);
        return *first == value;
    };
    return !std::ranges::all_of(fields_, [&same_as_first](const NameValue& field) {
        return field.name != "content-length" || for_each_list_item(field.value, same_as_first);
    });
}

std::vector<NameValue> group_response_fields(const std::vector<NameValue>& fields) {
    // A stable sort by the position of each name's first appearance keeps the values of one
    // name in arrival order; a head holds at most a few thousand fields.
    std::unordered_map<std::string_view, std::size_t> group_of_name;
    std::vector<std::pair<std::size_t, std::size_t>> order;  // (group, field index)
    order.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto group = group_of_name.try_emplace(fields[i].name, group_of_name.size());
        order.emplace_back(group.first->second, i);
    }
    std::ranges::stable_sort(order, {}, &std::pair<std::size_t, std::size_t>::first);
    std::vector<NameValue> grouped;
    grouped.reserve(fields.size());
    for (const auto& [group, index] : order) {
        grouped.push_back({fields[index].name, decode_utf8_lossy(fields[index].value)});
    }
    return grouped;
}

}  // namespace quorvel

#include "request/response_capture.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <utility>

#include "common/utf8.h"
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

// Optional white space around a field value is spaces and tabs only.
std::string_view trim_ows(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

}  // namespace

ResponseCapture::ResponseCapture(std::size_t head_limit, std::size_t body_limit,
                                 bool stop_after_head)
    : head_limit_(head_limit), body_limit_(body_limit), stop_after_head_(stop_after_head) {}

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
        add_field(content);
        return true;
    }
    if (status_ >= 100 && status_ < 200) {
        return true;  // an interim head; the final one follows
    }
    head_complete_ = true;
    if (stop_after_head_ || (is_followed_redirect(status_) && field("location"))) {
        stop_ = Stop::HeadComplete;
        return false;
    }
    reserve_announced_body();
    return true;
}

void ResponseCapture::reserve_announced_body() {
    // An identity-coded body of announced length is read into one allocation of its size,
    // instead of growing by copies. A coded body's decoded size is unknown until it is read.
    const auto length = field("content-length");
    if (!length || field("content-encoding")) {
        return;
    }
    std::size_t announced = 0;
    const auto parsed = std::from_chars(length->data(), length->data() + length->size(), announced);
    if (parsed.ec == std::errc{} && parsed.ptr == length->data() + length->size() &&
        announced <= body_limit_) {
        body_.reserve(announced);
    }
}

bool ResponseCapture::add_body(std::string_view bytes) {
    if (bytes.size() > body_limit_ - body_.size()) {
        stop_ = Stop::BodyTooBig;
        return false;
    }
    body_.append(bytes);
    return true;
}

std::optional<std::string_view> ResponseCapture::field(std::string_view lower_name) const {
    const auto found = std::ranges::find(fields_, lower_name, &NameValue::name);
    return found == fields_.end() ? std::nullopt : std::optional(std::string_view(found->value));
}

void ResponseCapture::start_head(std::string_view status_line) {
    head_size_ = 0;
    fields_.clear();
    status_ = 0;
    const auto space = status_line.find(' ');
    if (space != std::string_view::npos) {
        const std::string_view code = status_line.substr(space + 1, 3);
        std::from_chars(code.data(), code.data() + code.size(), status_);
    }
}

void ResponseCapture::add_field(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        return;
    }
    if ((line.front() == ' ' || line.front() == '\t') && !fields_.empty()) {
        // An obsolete folded continuation belongs to the previous field's value.
        std::string& value = fields_.back().value;
        value += ' ';
        value += trim_ows(line);
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return;
    }
    fields_.push_back(
        {ascii_lower(line.substr(0, colon)), std::string(trim_ows(line.substr(colon + 1)))});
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

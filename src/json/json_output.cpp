/*
 * Writes JSON text piece by piece into the caller's string. Each value or name first passes
 * through before_value, which decides on a comma and a new line from two pieces of state:
 * has_items_, a stack with one entry per open container, and after_name_.
 */
#include "json/json_output.h"

#include <charconv>

namespace quorvel {

void JsonOutput::new_line() {
    out_.push_back('\n');
    out_.append(2 * has_items_.size(), ' ');
}

// A value right after its name needs no separator, because name has already placed it. In
// {"a":1,"b":2} the comma is written by the call for "b".
void JsonOutput::before_value() {
    if (after_name_) {
        after_name_ = false;
        return;
    }
    if (has_items_.empty()) {
        return;
    }
    if (has_items_.back()) {
        out_.push_back(',');
    }
    has_items_.back() = true;
    if (indented_) {
        new_line();
    }
}

void JsonOutput::open(char bracket) {
    // Must run before the push, so that the new container counts as an item of its parent.
    before_value();
    out_.push_back(bracket);
    has_items_.push_back(false);
}

// Needs a matching open, as has_items_ must not be empty. The entry is popped before new_line so
// that the bracket is indented like the line that opened it.
void JsonOutput::close(char bracket) {
    const bool had_items = has_items_.back();
    has_items_.pop_back();
    if (indented_ && had_items) {
        new_line();
    }
    out_.push_back(bracket);
}

void JsonOutput::name(std::string_view name) {
    before_value();
    append_json_string(out_, name);
    out_.append(indented_ ? ": " : ":");
    after_name_ = true;
}

void JsonOutput::null() {
    before_value();
    out_.append("null");
}

void JsonOutput::boolean(bool value) {
    before_value();
    out_.append(value ? "true" : "false");
}

void JsonOutput::integer(std::int64_t value) {
    before_value();
    // Fits the longest result, 20 characters for either 64-bit type, so to_chars cannot run out of
    // room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonOutput::unsigned_integer(std::uint64_t value) {
    before_value();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonOutput::floating(double value) {
    before_value();
    append_json_double(out_, value);
}

void JsonOutput::string(std::string_view text) {
    before_value();
    append_json_string(out_, text);
}

}  // namespace quorvel

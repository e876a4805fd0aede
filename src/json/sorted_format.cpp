#include "json/sorted_format.h"

#include <cassert>
#include <charconv>
#include <cstring>

#include "json/json_writer.h"
#include "json/memory_advice.h"
#include "json/number_parse.h"
#include "json/sorted_index.h"
#include "json/string_scan.h"

namespace quorvel {

namespace {

using json_detail::SortedIndex;
using json_detail::SortedMember;
using json_detail::SortedObject;

bool is_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The second pass: walks the checked text again, taking objects' members from the index.
// Writes through a raw pointer into a buffer the index has sized, so nothing reallocates.
class SortedWriter {
  public:
    SortedWriter(std::string_view text, const SortedIndex& index, char* out)
        : text_(text),
          end_(text.data() + text.size()),
          ix_(index),
          out_(out),
          out_end_(out + index.output_bound) {}

    // Writes the value at p; returns where it ends in the text, or nullptr for a number
    // that no double can hold.
    const char* value(const char* p, std::uint32_t& next_object, std::size_t depth);
    char* out() const { return out_; }

  private:
    void put(char c) {
        assert(out_ < out_end_);
        *out_++ = c;
    }
    void put(std::string_view s) {
        assert(static_cast<std::size_t>(out_end_ - out_) >= s.size());
        std::memcpy(out_, s.data(), s.size());
        out_ += s.size();
    }
    void new_line(std::size_t depth) {
        assert(static_cast<std::size_t>(out_end_ - out_) > 2 * depth);
        *out_++ = '\n';
        std::memset(out_, ' ', 2 * depth);
        out_ += 2 * depth;
    }
    const char* skip_space(const char* p) const {
        while (p < end_ && is_space(*p)) {
            ++p;
        }
        return p;
    }
    void escaped_text(std::string_view decoded);
    const char* string(const char* p);
    const char* number(const char* p);
    bool object(std::uint32_t& next_object, std::size_t depth);
    const char* array(const char* p, std::uint32_t& next_object, std::size_t depth);

    std::string_view text_;
    const char* end_;
    const SortedIndex& ix_;
    char* out_;
    [[maybe_unused]] char* out_end_;
    std::string scratch_;
    std::string escaped_;
};

void SortedWriter::escaped_text(std::string_view decoded) {
    escaped_.clear();
    append_json_string(escaped_, decoded);
    put(escaped_);
}

const char* SortedWriter::string(const char* p) {
    const char* q = p + 1;
    bool escaped = false;
    for (;;) {
        q = json_detail::find_quote_or_backslash(q, end_);
        if (*q == '"') {
            break;
        }
        escaped = true;
        q += 2;  // the escape letter cannot be the closing quotation mark
    }
    if (!escaped) {
        put(std::string_view(p, static_cast<std::size_t>(q + 1 - p)));
        return q + 1;
    }
    scratch_.clear();
    json_detail::decode_valid_escapes(std::string_view(p + 1, static_cast<std::size_t>(q - p - 1)),
                                      scratch_);
    escaped_text(scratch_);
    return q + 1;
}

const char* SortedWriter::number(const char* p) {
    // Most numbers are short integers, written as they stand; the text is known valid.
    const char* digits_end = p + (*p == '-' ? 1 : 0);
    while (digits_end < end_ && *digits_end >= '0' && *digits_end <= '9') {
        ++digits_end;
    }
    const bool plain =
        digits_end == end_ || (*digits_end != '.' && *digits_end != 'e' && *digits_end != 'E');
    if (plain && digits_end - p <= 18) {
        put(std::string_view(p, static_cast<std::size_t>(digits_end - p)));
        return digits_end;
    }
    bool integer = false;
    const std::size_t length = json_detail::scan_number_syntax(p, end_, integer);
    const std::string_view text(p, length);
    const std::size_t digits = length - (text.front() == '-' ? 1 : 0);
    // Short integers are already in the form they would be written in ("-0" included).
    if (integer && digits <= 18) {
        put(text);
        return p + length;
    }
    JsonNumber number;
    if (json_detail::convert_number(text, integer, number) != json_detail::NumberScan::Ok) {
        return nullptr;
    }
    char buffer[32];
    if (number.kind == JsonNumber::Kind::Double) {
        scratch_.clear();
        append_json_double(scratch_, number.d);
        put(scratch_);
    } else if (number.kind == JsonNumber::Kind::Int) {
        put(std::string_view(buffer, std::to_chars(buffer, buffer + 32, number.i).ptr));
    } else {
        put(std::string_view(buffer, std::to_chars(buffer, buffer + 32, number.u).ptr));
    }
    return p + length;
}

bool SortedWriter::object(std::uint32_t& next_object, std::size_t depth) {
    const SortedObject& object = ix_.objects[next_object];
    next_object = object.end_id;
    if (object.members_count == 0) {
        put("{}");
        return true;
    }
    put('{');
    const SortedMember* member = ix_.members.data() + object.members_begin;
    const SortedMember* last = member + object.members_count;
    for (; member < last; ++member) {
        if (member != ix_.members.data() + object.members_begin) {
            put(',');
        }
        new_line(depth + 1);
        const std::string_view key = ix_.key(text_, *member);
        if (member->decoded()) {
            escaped_text(key);
        } else {
            put('"');
            put(key);
            put('"');
        }
        put(": ");
        std::uint32_t inner = member->first_obj;
        if (value(text_.data() + member->value, inner, depth + 1) == nullptr) {
            return false;
        }
    }
    new_line(depth);
    put('}');
    return true;
}

const char* SortedWriter::array(const char* p, std::uint32_t& next_object, std::size_t depth) {
    p = skip_space(p + 1);
    if (*p == ']') {
        put("[]");
        return p + 1;
    }
    put('[');
    for (bool first = true;; first = false) {
        if (!first) {
            put(',');
        }
        new_line(depth + 1);
        p = value(p, next_object, depth + 1);
        if (p == nullptr) {
            return nullptr;
        }
        p = skip_space(p);
        if (*p == ']') {
            break;
        }
        p = skip_space(p + 1);  // past the comma
    }
    new_line(depth);
    put(']');
    return p + 1;
}

const char* SortedWriter::value(const char* p, std::uint32_t& next_object, std::size_t depth) {
    switch (*p) {
        case '"':
            return string(p);
        case '[':
            return array(p, next_object, depth);
        case '{': {
            const std::uint32_t id = next_object;
            if (!object(next_object, depth)) {
                return nullptr;
            }
            return text_.data() + ix_.objects[id].text_end;
        }
        case 't':
            put("true");
            return p + 4;
        case 'f':
            put("false");
            return p + 5;
        case 'n':
            put("null");
            return p + 4;
        default:
            return number(p);
    }
}

}  // namespace

std::optional<std::string> format_json_sorted(std::string_view text) {
    SortedIndex index;
    if (!json_detail::build_sorted_index(text, index)) {
        return std::nullopt;
    }
    std::string result;
    bool ok = true;
    // The bound only reserves address space; the pages written are all that becomes resident.
    result.resize_and_overwrite(index.output_bound, [&](char* buffer, std::size_t) {
        json_detail::advise_huge_pages(buffer, index.output_bound);
        SortedWriter writer(text, index, buffer);
        std::uint32_t next_object = 0;
        ok = writer.value(text.data() + index.value_offset, next_object, 0) != nullptr;
        return ok ? static_cast<std::size_t>(writer.out() - buffer) : 0;
    });
    if (!ok) {
        return std::nullopt;
    }
    return result;
}

}  // namespace quorvel

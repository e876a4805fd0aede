#include "json/sorted_format.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "json/json_limits.h"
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
// Writes through a raw pointer into a buffer of `capacity` bytes (the index's bound for the
// whole rewrite, or less), so nothing reallocates. Output that does not fit is cut off and
// the walk winds up: every number was checked by the index, so no failure is left unseen.
// Without an index, each object's members are listed and sorted when the walk reaches it, so
// a prefix costs only the objects it shows (and the bytes of those still open at the cut).
class SortedWriter {
  public:
    SortedWriter(std::string_view text, const SortedIndex& index, char* out, std::size_t capacity)
        : text_(text),
          end_(text.data() + text.size()),
          ix_(&index),
          out_(out),
          out_end_(out + capacity) {}
    // Lists objects as it goes, and gives up once listing has read more than scan_limit bytes
    // (objects nested in objects are read once per level that is still open).
    SortedWriter(std::string_view text, std::size_t scan_limit, char* out, std::size_t capacity)
        : text_(text),
          end_(text.data() + text.size()),
          out_(out),
          out_end_(out + capacity),
          listings_(json_max_depth + 1),
          scan_limit_(scan_limit) {}

    // Writes the value at p; returns where it ends in the text, or nullptr for a number
    // that no double can hold. Once full(), it returns early with any non-null position.
    const char* value(const char* p, std::uint32_t& next_object, std::size_t depth);
    char* out() const { return out_; }
    // Output was cut off at the capacity.
    bool full() const { return full_; }
    // Listing went past its limit; what was written is incomplete.
    bool gave_up() const { return gave_up_; }

  private:
    std::size_t room() const { return static_cast<std::size_t>(out_end_ - out_); }
    void cut_off(const char* data, std::size_t size) {
        const std::size_t fits = std::min(size, room());
        std::memcpy(out_, data, fits);
        out_ += fits;
        full_ = true;
    }
    void put(char c) {
        if (out_ == out_end_) {
            full_ = true;
            return;
        }
        *out_++ = c;
    }
    void put(std::string_view s) {
        if (room() < s.size()) {
            cut_off(s.data(), s.size());
            return;
        }
        std::memcpy(out_, s.data(), s.size());
        out_ += s.size();
    }
    void new_line(std::size_t depth) {
        if (room() <= 2 * depth) {
            const std::string line = '\n' + std::string(2 * depth, ' ');
            cut_off(line.data(), line.size());
            return;
        }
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
    void name(std::string_view key, bool decoded);
    const char* closing_quote(const char* p, bool& escaped) const;
    const char* skip_value(const char* p) const;
    const char* skip_nested(const char* p) const;
    const char* listed_object(const char* p, std::size_t depth);
    const char* string(const char* p);
    const char* number(const char* p);
    bool object(std::uint32_t& next_object, std::size_t depth);
    const char* array(const char* p, std::uint32_t& next_object, std::size_t depth);

    std::string_view text_;
    const char* end_;
    const SortedIndex* ix_ = nullptr;
    char* out_;
    char* out_end_;
    bool full_ = false;
    std::string scratch_;
    std::string escaped_;

    // The members of the object open at each depth, and the names among them that held escapes.
    struct Listing {
        std::vector<SortedMember> members;
        std::string decoded_keys;
    };
    std::vector<Listing> listings_;
    std::size_t scanned_ = 0;
    std::size_t scan_limit_ = 0;
    bool gave_up_ = false;
};

void SortedWriter::escaped_text(std::string_view decoded) {
    escaped_.clear();
    append_json_string(escaped_, decoded);
    put(escaped_);
}

void SortedWriter::name(std::string_view key, bool decoded) {
    if (decoded) {
        escaped_text(key);
        return;
    }
    put('"');
    put(key);
    put('"');
}

// The closing quotation mark of the (valid) string that opens at p.
const char* SortedWriter::closing_quote(const char* p, bool& escaped) const {
    const char* q = p + 1;
    escaped = false;
    for (;;) {
        q = json_detail::find_quote_or_backslash(q, end_);
        if (*q == '"') {
            return q;
        }
        escaped = true;
        q += 2;  // the escape letter cannot be the closing quotation mark
    }
}

bool is_number_byte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

const char* SortedWriter::skip_value(const char* p) const {
    bool escaped = false;
    switch (*p) {
        case '"':
            return closing_quote(p, escaped) + 1;
        case '{':
        case '[':
            return skip_nested(p);
        case 't':
        case 'n':
            return p + 4;
        case 'f':
            return p + 5;
        default:
            while (p < end_ && is_number_byte(*p)) {
                ++p;
            }
            return p;
    }
}

// Past the bracket that closes the one at p; the text is known valid, so only strings and
// brackets need a look.
const char* SortedWriter::skip_nested(const char* p) const {
    std::size_t open = 0;
    bool escaped = false;
    for (;; ++p) {
        const char c = *p;
        if (c == '"') {
            p = closing_quote(p, escaped);
        } else if (c == '{' || c == '[') {
            ++open;
        } else if ((c == '}' || c == ']') && --open == 0) {
            return p + 1;
        }
    }
}

// Lists the members of the object at p, sorts them and writes them; returns where the object
// ends in the text, or nullptr on an unwritable number or when listing gave up.
const char* SortedWriter::listed_object(const char* p, std::size_t depth) {
    Listing& listing = listings_[depth];
    listing.members.clear();
    listing.decoded_keys.clear();
    const char* q = skip_space(p + 1);
    if (*q == '}') {
        put("{}");
        return q + 1;
    }
    for (;;) {
        SortedMember member{};
        bool escaped = false;
        const char* key = q + 1;
        const char* close = closing_quote(q, escaped);
        const auto key_size = static_cast<std::uint32_t>(close - key);
        if (escaped) {
            member.key = static_cast<std::uint32_t>(listing.decoded_keys.size());
            json_detail::decode_valid_escapes(std::string_view(key, key_size),
                                              listing.decoded_keys);
            member.key_size = static_cast<std::uint32_t>(listing.decoded_keys.size() - member.key) |
                              SortedMember::decoded_flag;
        } else {
            member.key = static_cast<std::uint32_t>(key - text_.data());
            member.key_size = key_size;
        }
        q = skip_space(skip_space(close + 1) + 1);  // past the colon
        member.value = static_cast<std::uint32_t>(q - text_.data());
        listing.members.push_back(member);
        q = skip_space(skip_value(q));
        if (*q == '}') {
            break;
        }
        q = skip_space(q + 1);  // past the comma
    }
    const char* object_end = q + 1;
    scanned_ += static_cast<std::size_t>(object_end - p);
    if (scanned_ > scan_limit_) {
        gave_up_ = true;
        return nullptr;
    }
    SortedMember* first = listing.members.data();
    SortedMember* last = json_detail::sort_keeping_last(text_, listing.decoded_keys, first,
                                                        first + listing.members.size());
    put('{');
    for (SortedMember* member = first; member < last; ++member) {
        if (member != first) {
            put(',');
        }
        new_line(depth + 1);
        const std::string_view decoded(listing.decoded_keys);
        name(member->decoded() ? decoded.substr(member->key, member->size())
                               : text_.substr(member->key, member->size()),
             member->decoded());
        put(": ");
        std::uint32_t unused = 0;
        if (value(text_.data() + member->value, unused, depth + 1) == nullptr) {
            return nullptr;
        }
        if (full_) {
            return object_end;
        }
    }
    new_line(depth);
    put('}');
    return object_end;
}

const char* SortedWriter::string(const char* p) {
    bool escaped = false;
    const char* q = closing_quote(p, escaped);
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
    const SortedObject& object = ix_->objects[next_object];
    next_object = object.end_id;
    if (object.members_count == 0) {
        put("{}");
        return true;
    }
    put('{');
    const SortedMember* member = ix_->members.data() + object.members_begin;
    const SortedMember* last = member + object.members_count;
    for (; member < last; ++member) {
        if (member != ix_->members.data() + object.members_begin) {
            put(',');
        }
        new_line(depth + 1);
        name(ix_->key(text_, *member), member->decoded());
        put(": ");
        std::uint32_t inner = member->first_obj;
        if (value(text_.data() + member->value, inner, depth + 1) == nullptr) {
            return false;
        }
        if (full_) {
            return true;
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
        if (p == nullptr || full_) {
            return p;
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
            if (ix_ == nullptr) {
                return listed_object(p, depth);
            }
            const std::uint32_t id = next_object;
            if (!object(next_object, depth)) {
                return nullptr;
            }
            return text_.data() + ix_->objects[id].text_end;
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

// The rewrite from the index built over the whole text.
std::optional<SortedPrefix> indexed_prefix(std::string_view text, std::size_t budget) {
    SortedIndex index;
    if (!json_detail::build_sorted_index(text, index)) {
        return std::nullopt;
    }
    const std::size_t capacity = std::min(budget, index.output_bound);
    SortedPrefix result;
    bool ok = true;
    // The bound only reserves address space; the pages written are all that becomes resident.
    result.text.resize_and_overwrite(capacity, [&](char* buffer, std::size_t) {
        json_detail::advise_huge_pages(buffer, capacity);
        SortedWriter writer(text, index, buffer, capacity);
        std::uint32_t next_object = 0;
        ok = writer.value(text.data() + index.value_offset, next_object, 0) != nullptr;
        result.complete = !writer.full();
        return ok ? static_cast<std::size_t>(writer.out() - buffer) : 0;
    });
    if (!ok) {
        return std::nullopt;
    }
    return result;
}

// The rewrite with objects listed as they are reached; nothing when listing gave up.
std::optional<SortedPrefix> listed_prefix(std::string_view text, std::size_t capacity) {
    // Twice the text (and a little for small ones) covers every shallow document.
    const std::size_t scan_limit = 2 * text.size() + 65'536;
    SortedPrefix result;
    bool ok = true;
    result.text.resize_and_overwrite(capacity, [&](char* buffer, std::size_t) {
        SortedWriter writer(text, scan_limit, buffer, capacity);
        std::size_t start = 0;
        while (is_space(text[start])) {
            ++start;
        }
        std::uint32_t unused = 0;
        ok = writer.value(text.data() + start, unused, 0) != nullptr;
        result.complete = !writer.full();
        return ok ? static_cast<std::size_t>(writer.out() - buffer) : 0;
    });
    if (!ok) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

std::optional<SortedPrefix> format_json_sorted_prefix(std::string_view text, std::size_t budget) {
    // A check that allocates nothing, then only what the budget shows is sorted and written.
    std::size_t bound = 0;
    if (!json_detail::check_sorted_text(text, bound)) {
        return std::nullopt;
    }
    if (std::optional<SortedPrefix> listed = listed_prefix(text, std::min(budget, bound))) {
        return listed;
    }
    // Deep chains of objects would be listed once per level: the index reads each byte once.
    return indexed_prefix(text, budget);
}

std::optional<std::string> format_json_sorted(std::string_view text) {
    // The index's bound holds any rewrite, so nothing is ever cut off.
    std::optional<SortedPrefix> whole = indexed_prefix(text, SIZE_MAX);
    if (!whole) {
        return std::nullopt;
    }
    assert(whole->complete);
    return std::move(whole->text);
}

}  // namespace quorvel

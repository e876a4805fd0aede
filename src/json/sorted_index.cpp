#include "json/sorted_index.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "json/json_limits.h"
#include "json/memory_advice.h"
#include "json/number_parse.h"
#include "json/string_scan.h"

namespace quorvel::json_detail {

namespace {

// Offsets are 32-bit and the top bit of a name's size is a flag.
constexpr std::size_t max_text_size = 0x7FFF'FFFFu;
// The longest text a rewritten number can take ("-2.2250738585072014e-308",
// "-0.000012345678901234567" and the like).
constexpr std::size_t max_number_text = 26;

bool is_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Byte order of UTF-8 names. Names are short and mostly differ early, where a library call
// would cost more than the comparison itself.
bool key_less(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
    }
    return a.size() < b.size();
}

// With Indexing false it only checks the text and works out the bound, allocating nothing.
template <bool Indexing>
class IndexBuilder {
  public:
    IndexBuilder(std::string_view text, SortedIndex& index)
        : text_(text), p_(text.data()), end_(text.data() + text.size()), ix_(index) {}

    bool run();

  private:
    enum class Next { Value, Key, AfterValue };

    struct Frame {
        bool object;
        std::uint32_t id;
        std::uint32_t pending_begin;
    };

    void skip_space() {
        while (p_ < end_ && is_space(*p_)) {
            ++p_;
        }
    }
    std::uint32_t offset(const char* p) const {
        return static_cast<std::uint32_t>(p - text_.data());
    }
    bool value(Next& next);
    bool key();
    bool after_value(Next& next);
    void close_object();
    void sort_members(SortedMember* first, SortedMember* last) const;

    std::string_view text_;
    const char* p_;
    const char* end_;
    SortedIndex& ix_;
    std::vector<SortedMember> pending_;  // members of the objects still open
    bool emit_known_shape(const SortedMember* first, std::size_t count);
    void emit_sorted(SortedMember* first, SortedMember* last);

    // Objects of one shape (the same names in the same order) recur throughout API
    // documents; their sorted order is worked out once and replayed.
    struct Shape {
        std::vector<std::string_view> names;
        std::vector<std::uint8_t> order;  // positions of the members kept, in output order
    };
    static constexpr std::size_t shape_slots = 64;
    static constexpr std::size_t max_shape_members = 64;

    std::array<Frame, json_max_depth> stack_{};
    std::size_t depth_ = 0;
    std::size_t bound_ = 0;
    std::array<Shape, shape_slots> shapes_{};
};

template <bool Indexing>
bool IndexBuilder<Indexing>::run() {
    if (text_.size() > max_text_size) {
        return false;
    }
    if constexpr (Indexing) {
        // Only address space: pages that are never written are never made resident.
        ix_.members.reserve(text_.size() / 5 + 1);
        ix_.objects.reserve(text_.size() / 8 + 1);
        advise_huge_pages(ix_.members.data(), ix_.members.capacity() * sizeof(SortedMember));
        advise_huge_pages(ix_.objects.data(), ix_.objects.capacity() * sizeof(SortedObject));
    }
    bound_ = text_.size();
    skip_space();
    ix_.value_offset = offset(p_);
    Next next = Next::Value;
    for (;;) {
        bool ok = false;
        switch (next) {
            case Next::Value:
                ok = value(next);
                break;
            case Next::Key:
                ok = key();
                next = Next::Value;
                break;
            case Next::AfterValue:
                if (depth_ == 0) {
                    skip_space();
                    ix_.output_bound = bound_;
                    return p_ == end_;
                }
                ok = after_value(next);
                break;
        }
        if (!ok) {
            return false;
        }
    }
}

template <bool Indexing>
bool IndexBuilder<Indexing>::value(Next& next) {
    skip_space();
    if (p_ == end_) {
        return false;
    }
    // A line feed, the indentation and a comma before every value.
    bound_ += 2 * depth_ + 2;
    const char c = *p_;
    if (c == '{' || c == '[') {
        if (depth_ == json_max_depth) {
            return false;
        }
        const bool object = c == '{';
        bound_ += 2 * depth_ + 1;  // the line feed and indentation before the closing bracket
        Frame& frame = stack_[depth_++];
        frame.object = object;
        frame.pending_begin = static_cast<std::uint32_t>(pending_.size());
        if (Indexing && object) {
            frame.id = static_cast<std::uint32_t>(ix_.objects.size());
            ix_.objects.emplace_back();
        }
        ++p_;
        skip_space();
        if (p_ < end_ && *p_ == (object ? '}' : ']')) {
            ++p_;
            if (object) {
                close_object();
            } else {
                --depth_;
            }
            next = Next::AfterValue;
            return true;
        }
        next = object ? Next::Key : Next::Value;
        return true;
    }
    next = Next::AfterValue;
    if (c == '"') {
        bool escaped = false;
        p_ = check_string(p_, end_, escaped);
        return p_ != nullptr;
    }
    if (c == 't' || c == 'f' || c == 'n') {
        const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::memcmp(p_, word.data(), word.size()) != 0) {
            return false;
        }
        p_ += word.size();
        return true;
    }
    bound_ += max_number_text;
    // Fast path for the common plain integer (no leading zero, nothing after the digits
    // that would make it a fraction or exponent).
    const char* digits = p_ + (*p_ == '-' ? 1 : 0);
    const char* digits_end = digits;
    while (digits_end < end_ && *digits_end >= '0' && *digits_end <= '9') {
        ++digits_end;
    }
    if (digits_end > digits && (*digits != '0' || digits_end - digits == 1) &&
        digits_end - p_ <= 300 &&
        (digits_end == end_ || (*digits_end != '.' && *digits_end != 'e' && *digits_end != 'E'))) {
        p_ = digits_end;
        return true;
    }
    bool integer = false;
    bool exponent = false;
    const std::size_t length = scan_number_syntax(p_, end_, integer, &exponent);
    if (length == 0) {
        return false;
    }
    // Only an exponent or a few hundred digits can leave the range of a double; the value
    // itself is left to the writer, but a number out of range makes the text unreadable
    // even where a later duplicate member would have dropped it.
    const std::string_view number(p_, length);
    if (exponent || length > 300) {
        JsonNumber converted;
        if (convert_number(number, integer, converted) != NumberScan::Ok) {
            return false;
        }
    }
    p_ += length;
    return true;
}

template <bool Indexing>
bool IndexBuilder<Indexing>::key() {
    if (p_ == end_ || *p_ != '"') {
        return false;
    }
    SortedMember member{};
    const char* name = p_ + 1;
    bool escaped = false;
    p_ = check_string(p_, end_, escaped);
    if (p_ == nullptr) {
        return false;
    }
    if constexpr (!Indexing) {
        skip_space();
        if (p_ == end_ || *p_ != ':') {
            return false;
        }
        ++p_;
        bound_ += 1;  // the space after the colon
        return true;
    }
    const auto raw_size = static_cast<std::uint32_t>(p_ - 1 - name);
    if (escaped) {
        member.key = static_cast<std::uint32_t>(ix_.decoded_keys.size());
        decode_valid_escapes(std::string_view(name, raw_size), ix_.decoded_keys);
        member.key_size = static_cast<std::uint32_t>(ix_.decoded_keys.size() - member.key) |
                          SortedMember::decoded_flag;
    } else {
        member.key = offset(name);
        member.key_size = raw_size;
    }
    skip_space();
    if (p_ == end_ || *p_ != ':') {
        return false;
    }
    ++p_;
    skip_space();
    member.value = offset(p_);
    member.first_obj = static_cast<std::uint32_t>(ix_.objects.size());
    pending_.push_back(member);
    bound_ += 1;  // the space after the colon
    return true;
}

template <bool Indexing>
bool IndexBuilder<Indexing>::after_value(Next& next) {
    skip_space();
    if (p_ == end_) {
        return false;
    }
    const Frame& frame = stack_[depth_ - 1];
    if (*p_ == ',') {
        ++p_;
        skip_space();
        next = frame.object ? Next::Key : Next::Value;
        return true;
    }
    if (*p_ != (frame.object ? '}' : ']')) {
        return false;
    }
    ++p_;
    if (frame.object) {
        close_object();
    } else {
        --depth_;
    }
    next = Next::AfterValue;
    return true;
}

// Stable, so that among equal names the last one in the text ends up last.
template <bool Indexing>
void IndexBuilder<Indexing>::sort_members(SortedMember* first, SortedMember* last) const {
    const auto less = [this](const SortedMember& a, const SortedMember& b) {
        return key_less(ix_.key(text_, a), ix_.key(text_, b));
    };
    if (last - first < 2) {
        return;  // also keeps pointer arithmetic off the null data of an empty list
    }
    if (last - first > 24) {
        std::stable_sort(first, last, less);
        return;
    }
    for (SortedMember* i = first + 1; i < last; ++i) {
        const SortedMember moving = *i;
        SortedMember* j = i;
        while (j > first && less(moving, *(j - 1))) {
            *j = *(j - 1);
            --j;
        }
        *j = moving;
    }
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

template <bool Indexing>
bool IndexBuilder<Indexing>::emit_known_shape(const SortedMember* first, std::size_t count) {
    if (count < 2 || count > max_shape_members) {
        return false;
    }
    std::size_t hash = count;
    for (std::size_t i = 0; i < 2; ++i) {
        if (first[i].decoded()) {
            return false;  // decoded names live in a buffer that still grows
        }
        const std::string_view name = ix_.key(text_, first[i]);
        hash = hash * 31 + name.size() + (name.empty() ? 0 : static_cast<unsigned char>(name[0]));
    }
    Shape& shape = shapes_[hash % shape_slots];
    bool known = shape.names.size() == count;
    for (std::size_t i = 0; known && i < count; ++i) {
        known = !first[i].decoded() && same_name(shape.names[i], ix_.key(text_, first[i]));
    }
    if (!known) {
        for (std::size_t i = 2; i < count; ++i) {
            if (first[i].decoded()) {
                return false;
            }
        }
        std::array<std::uint8_t, max_shape_members> positions{};
        for (std::size_t i = 0; i < count; ++i) {
            positions[i] = static_cast<std::uint8_t>(i);
        }
        std::stable_sort(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(count),
                         [&](std::uint8_t a, std::uint8_t b) {
                             return key_less(ix_.key(text_, first[a]), ix_.key(text_, first[b]));
                         });
        shape.names.clear();
        shape.order.clear();
        for (std::size_t i = 0; i < count; ++i) {
            shape.names.push_back(ix_.key(text_, first[i]));
            // Of equal names only the last survives.
            if (i + 1 < count && same_name(ix_.key(text_, first[positions[i]]),
                                           ix_.key(text_, first[positions[i + 1]]))) {
                continue;
            }
            shape.order.push_back(positions[i]);
        }
    }
    for (std::uint8_t position : shape.order) {
        ix_.members.push_back(first[position]);
    }
    return true;
}

template <bool Indexing>
void IndexBuilder<Indexing>::emit_sorted(SortedMember* first, SortedMember* last) {
    sort_members(first, last);
    for (SortedMember* m = first; m < last; ++m) {
        // Of equal names only the last survives.
        if (m + 1 < last && same_name(ix_.key(text_, *m), ix_.key(text_, *(m + 1)))) {
            continue;
        }
        ix_.members.push_back(*m);
    }
}

template <bool Indexing>
void IndexBuilder<Indexing>::close_object() {
    if constexpr (!Indexing) {
        --depth_;
        return;
    }
    const Frame frame = stack_[--depth_];
    SortedMember* first = pending_.data() + frame.pending_begin;
    SortedMember* last = pending_.data() + pending_.size();
    SortedObject& object = ix_.objects[frame.id];
    object.members_begin = static_cast<std::uint32_t>(ix_.members.size());
    if (!emit_known_shape(first, static_cast<std::size_t>(last - first))) {
        emit_sorted(first, last);
    }
    object.members_count = static_cast<std::uint32_t>(ix_.members.size()) - object.members_begin;
    object.end_id = static_cast<std::uint32_t>(ix_.objects.size());
    object.text_end = offset(p_);
    pending_.resize(frame.pending_begin);
}

}  // namespace

bool build_sorted_index(std::string_view text, SortedIndex& index) {
    return IndexBuilder<true>(text, index).run();
}

SortedMember* sort_keeping_last(std::string_view text, std::string_view decoded_keys,
                                SortedMember* first, SortedMember* last) {
    const auto name = [&](const SortedMember& m) {
        return m.decoded() ? decoded_keys.substr(m.key, m.size()) : text.substr(m.key, m.size());
    };
    if (last - first < 2) {
        return last;
    }
    std::stable_sort(first, last, [&](const SortedMember& a, const SortedMember& b) {
        return key_less(name(a), name(b));
    });
    SortedMember* kept = first;
    for (SortedMember* m = first; m < last; ++m) {
        if (m + 1 < last && same_name(name(*m), name(*(m + 1)))) {
            continue;
        }
        *kept++ = *m;
    }
    return kept;
}

bool check_sorted_text(std::string_view text, std::size_t& output_bound) {
    SortedIndex unused;  // empty containers: nothing is allocated
    if (!IndexBuilder<false>(text, unused).run()) {
        return false;
    }
    output_bound = unused.output_bound;
    return true;
}

}  // namespace quorvel::json_detail

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The first pass of the sorted rewrite: checks a whole JSON text and records, for every object,
// its members sorted by name with later duplicates replacing earlier ones. Arrays and scalars
// are not stored; the second pass reads them again from the (then known valid) text.
namespace quorvel::json_detail {

struct SortedMember {
    std::uint32_t key;        // offset of the name's first byte in the text, or in decoded_keys
    std::uint32_t key_size;   // bytes of the raw name, or of the decoded one
    std::uint32_t value;      // offset of the value's first byte in the text
    std::uint32_t first_obj;  // id of the first object that starts inside the value
    bool decoded() const { return (key_size & decoded_flag) != 0; }
    std::uint32_t size() const { return key_size & ~decoded_flag; }
    static constexpr std::uint32_t decoded_flag = 0x8000'0000u;
};

// Objects are numbered in the order their "{" appears; those nested in object k are
// numbered k + 1 up to (not including) end_id.
struct SortedObject {
    std::uint32_t members_begin = 0;
    std::uint32_t members_count = 0;
    std::uint32_t end_id = 0;
    std::uint32_t text_end = 0;  // offset just past the closing "}"
};

struct SortedIndex {
    std::vector<SortedObject> objects;
    std::vector<SortedMember> members;
    std::string decoded_keys;      // names that held escapes, decoded
    std::size_t output_bound = 0;  // no rewrite of the text is longer than this
    std::size_t value_offset = 0;  // where the top-level value starts

    std::string_view key(std::string_view text, const SortedMember& m) const {
        return m.decoded() ? std::string_view(decoded_keys).substr(m.key, m.size())
                           : text.substr(m.key, m.size());
    }
};

// Builds the index; false when the text is not exactly one valid JSON value within
// json_max_depth levels, or is too large for 32-bit offsets.
[[nodiscard]] bool build_sorted_index(std::string_view text, SortedIndex& index);

// Sorts the members of one object by name as the index does (stable, byte order) and keeps
// only the last of equal names; returns the end of those kept. Decoded names are read from
// decoded_keys.
[[nodiscard]] SortedMember* sort_keeping_last(std::string_view text, std::string_view decoded_keys,
                                              SortedMember* first, SortedMember* last);

// The same check and the same output_bound as build_sorted_index, without building anything:
// it allocates no memory.
[[nodiscard]] bool check_sorted_text(std::string_view text, std::size_t& output_bound);

}  // namespace quorvel::json_detail

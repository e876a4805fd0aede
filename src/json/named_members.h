#pragma once

// Reading an object whose members are known by name, in any order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json_cursor.h"

namespace quorvel {

// Reads the members of the object the cursor has just opened (after begin_object), up to its
// end: a member named in `names` is read by `member(index)`; one of another name is skipped,
// so newer writers' members do no harm; a second member of one name fails as
// "duplicate field `name`". The bits of the indexes read, or nothing with the cursor's error.
template <std::size_t N, class Member>
[[nodiscard]] std::optional<std::uint32_t> read_named_members(
    JsonCursor& cursor, const std::array<std::string_view, N>& names, Member&& member) {
    static_assert(N <= 32, "the members read are kept as bits of one 32-bit word");
    std::uint32_t seen = 0;
    std::string_view name;
    while (cursor.next_member(name)) {
        std::size_t index = 0;
        while (index < N && names[index] != name) {
            ++index;
        }
        if (index == N) {
            if (!cursor.skip_value()) {
                return std::nullopt;
            }
            continue;
        }
        const std::uint32_t bit = std::uint32_t{1} << index;
        if ((seen & bit) != 0) {
            cursor.fail_at(cursor.token_offset(), "duplicate field `" + std::string(name) + "`");
            return std::nullopt;
        }
        seen |= bit;
        if (!member(static_cast<int>(index))) {
            return std::nullopt;
        }
    }
    if (!cursor.ok()) {
        return std::nullopt;
    }
    return seen;
}

}  // namespace quorvel

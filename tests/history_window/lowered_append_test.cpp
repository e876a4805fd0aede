#include "history_window/lowered_append.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/unicode_text.h"

namespace quorvel {
namespace {

// The index appends each text to a string reserved for the entries' unlowered size, which
// lowering may outgrow; the string then moves to a new buffer, where bytes left unwritten are
// whatever the heap held. Each append must keep the old bytes and add exactly the lowered
// text, whether it fits, just fills the string or overflows it.
TEST(AppendLowered, AddsExactlyTheLoweredTextWhereverTheCapacityStands) {
    for (const std::size_t reserved : {0u, 40u, 1000u}) {
        for (const std::string_view text : {"MiXed/ASCII-Text", "Caf\u00C9 \u0130STANBUL"}) {
            std::string probe;
            probe.reserve(reserved);
            const std::size_t capacity = probe.capacity();
            const std::size_t fits = capacity - std::min(capacity, text.size());
            for (const std::size_t size : {std::size_t{0}, fits, capacity - 1, capacity}) {
                SCOPED_TRACE(std::to_string(reserved) + " " + std::string(text) + " after " +
                             std::to_string(size));
                std::string out;
                out.reserve(reserved);
                out.assign(size, 'p');
                append_lowered(out, text);
                const std::string expected = std::string(size, 'p') + to_lower_full(text);
                EXPECT_EQ(out, expected);
                append_lowered(out, "/V2");
                EXPECT_EQ(out, expected + "/v2");
            }
        }
    }
}

}  // namespace
}  // namespace quorvel

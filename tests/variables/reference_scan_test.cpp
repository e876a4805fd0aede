/*
 * Checks how {{name}} references are found in a text: a helper walks the text with next_reference
 * and writes each hit down with its range, which a table compares, and has_reference is asked for
 * a plain yes or no.
 */
#include "variables/reference_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// Every reference of the text as "name@begin-end".
std::vector<std::string> references_of(std::string_view text) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while (auto reference = next_reference(text, at)) {
        found.push_back(std::string(reference->name) + "@" + std::to_string(reference->begin) +
                        "-" + std::to_string(reference->end));
        // Goes on behind the closing braces; starting from the same place again would find the
        // same reference forever.
        at = reference->end;
    }
    return found;
}

TEST(ReferenceScan, FindsWellFormedReferencesAndLeavesTheRest) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // Ranges are in bytes, include the braces and stop before `end`. "{{{a}}}" gives 1-6, the
    // innermost pair, and "é" counts as two bytes, so its reference ends at 7.
    const Case cases[] = {
        {"{{host}}", {"host@0-8"}},
        {"{{ host }}", {"host@0-10"}},
        {"a{{\thost\n}}b", {"host@1-11"}},
        {"{{a}}{{b}}", {"a@0-5", "b@5-10"}},
        {"{{$env.HOME}}/x", {"$env.HOME@0-13"}},
        {"{{", {}},
        {"{{}}", {}},
        {"{{ }}", {}},
        {"{{a b}}", {}},
        {"{{a}", {}},
        {"{a}}", {}},
        {"{{a}} }}", {"a@0-5"}},
        {"{{{a}}}", {"a@1-6"}},
        {"{{ {{a}}", {"a@3-8"}},
        {"{{a\xC3\xA9}}", {"a\xC3\xA9@0-7"}},
        {"plain text { with } braces", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(references_of(c.text), c.expected);
    }
}

TEST(ReferenceScan, HasReferenceLooksPastBracesThatAreNone) {
    EXPECT_FALSE(has_reference("{\"a\": {\"b\": 1}} {{ }}"));
    EXPECT_TRUE(has_reference("{\"a\": {\"b\": \"{{token}}\"}}"));
}

}  // namespace
}  // namespace quorvel

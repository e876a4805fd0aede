/*
 * Checks how references in double braces become marks with a range, a role and a tool tip, and how
 * a caret position picks a tool tip from those marks. Most tests resolve names against one small
 * scope with globals and an active environment, which lets them cover shadowing, fallback to
 * globals and masked values.
 */
#include "ui/reference_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// "base" is defined twice, so its result shows that the active environment wins over the globals.
// "user" exists only in the globals and shows the fallback.
VariableScope staging_scope() {
    Environments environments;
    environments.globals = {{"base", "https://globals.test"}, {"user", "ann"}};
    environments.environments = {
        {"Staging", {{"base", "https://staging.test"}, {"token", "s3cr3t-value", true, true}}}};
    environments.active = "Staging";
    return VariableScope(environments);
}

struct MarkCase {
    const char* text;
    std::vector<ReferenceMark> marks;
};

TEST(ReferenceMarks, RangesRolesAndToolTips) {
    const VariableScope scope = staging_scope();
    // Each mark lists start, length, role and tool tip, and the range includes the braces: "{{
    // user }}" is 10 long, though its tip drops the inner spaces. The last text yields no marks,
    // as an empty name, a name with a space and an unclosed reference are not references.
    const std::vector<MarkCase> cases = {
        {"no references", {}},
        {"{{base}}/{{nope}}",
         {{0, 8, ReferenceRole::Resolved, "{{base}} = https://staging.test\nFrom Staging"},
          {9, 8, ReferenceRole::Unknown, "{{nope}} is not defined in Globals or Staging"}}},
        {"{{ user }}", {{0, 10, ReferenceRole::Resolved, "{{user}} = ann\nFrom Globals"}}},
        {"Bearer {{token}}",
         {{7, 9, ReferenceRole::Resolved, "{{token}} = *** (secret)\nFrom Staging"}}},
        // UTF-16 units: "é" is one, "😀" two.
        {"é😀{{user}}", {{3, 8, ReferenceRole::Resolved, "{{user}} = ann\nFrom Globals"}}},
        {"{{$uuid}}",
         {{0, 9, ReferenceRole::Resolved, "{{$uuid}} is made when the request is sent"}}},
        {"{{$nothing}}", {{0, 12, ReferenceRole::Unknown, "{{$nothing}} is not a built-in value"}}},
        {"{{$env.QUORVEL_SURELY_UNSET_NAME}}",
         {{0, 34, ReferenceRole::Unknown,
           "{{$env.QUORVEL_SURELY_UNSET_NAME}} is not set in the process environment"}}},
        {"{{}} {{a b}} {{ok", {}},
    };
    for (const MarkCase& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(reference_marks(test.text, scope), test.marks);
    }
}

TEST(ReferenceMarks, UnknownNamesOnlyGlobalsWithoutActiveEnvironment) {
    const auto marks = reference_marks("{{token}}", VariableScope());
    // Stops the test here if the count is wrong, since the lines below index the first mark.
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].role, ReferenceRole::Unknown);
    EXPECT_EQ(marks[0].tool_tip, "{{token}} is not defined in Globals");
}

TEST(ReferenceMarks, NoToolTipHoldsASecretValue) {
    const VariableScope scope = staging_scope();
    for (const char* text : {"{{token}}", "x{{token}}y{{token}}", "{{ token }}"}) {
        SCOPED_TRACE(text);
        for (const ReferenceMark& mark : reference_marks(text, scope)) {
            // Searches for just the start of the value, so a tool tip that shows a shortened form
            // fails as well.
            EXPECT_EQ(mark.tool_tip.find("s3cr3t"), std::string::npos);
        }
    }
}

TEST(ReferenceMarks, ToolTipAtCaretCoversEitherEnd) {
    const auto marks = reference_marks("{{base}}/{{nope}}", staging_scope());
    const struct {
        std::size_t index;
        bool base;
        bool nope;
    } cases[] = {{0, true, false}, {4, true, false},  {8, true, false},
                 {9, false, true}, {17, false, true}, {18, false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.index);
        const std::string tip = reference_tool_tip(marks, test.index);
        EXPECT_EQ(tip.starts_with("{{base}}"), test.base);
        EXPECT_EQ(tip.starts_with("{{nope}}"), test.nope);
    }
}

}  // namespace
}  // namespace quorvel

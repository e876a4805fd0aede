#pragma once

// What a text box shows of the `{{name}}` references in its text: which characters are
// coloured in which role, and what the tool tip over each says. Free of Qt; never a secret.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "variables/variable_scope.h"

namespace quorvel {

// Resolved references are drawn in one colour, unknown ones in the error colour.
enum class ReferenceRole : std::uint8_t { Resolved, Unknown };

// One reference of a text: characters [start, start + length) in UTF-16 units (a text box's
// units), its role and its tool tip.
struct ReferenceMark {
    std::size_t start = 0;
    std::size_t length = 0;
    ReferenceRole role = ReferenceRole::Resolved;
    std::string tool_tip;

    bool operator==(const ReferenceMark&) const = default;
};

// The marks of every well-formed reference of the UTF-8 `text`, in order, named against
// `scope`: a plain value is shown, a secret one as "***", and the tool tip names the set the
// value comes from ("Globals" or the environment's name), or the sets an unknown name is
// missing from.
[[nodiscard]] std::vector<ReferenceMark> reference_marks(std::string_view text,
                                                         const VariableScope& scope);

// The tool tip for caret position `index`: that of the mark the caret stands in or at either
// end of; empty when none.
[[nodiscard]] std::string reference_tool_tip(std::span<const ReferenceMark> marks,
                                             std::size_t index);

}  // namespace quorvel

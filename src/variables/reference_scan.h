#pragma once

// Finding `{{ name }}` references in a text, in one pass and without allocating.

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvel {

// One well-formed reference: where it stands in the text (from the first "{" to past the last
// "}") and the name between the braces without the white space around it.
struct Reference {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view name;
};

// The first well-formed reference at or after `from`. A reference is "{{", optional white
// space, a name of one or more characters that are neither white space nor braces, optional
// white space and "}}". Anything else (`{{`, `{{ }}`, `{{a b}}`) is plain text.
[[nodiscard]] std::optional<Reference> next_reference(std::string_view text, std::size_t from);

// True when the text holds at least one reference.
[[nodiscard]] bool has_reference(std::string_view text);

}  // namespace quorvel

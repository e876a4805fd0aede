#pragma once

// The sets of variables a request's references are resolved from: the Globals that always
// apply, and named environments of which at most one is active.

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// One variable row. A secret's value is plain in memory and sealed at rest; `unopened` holds
// the stored text of a sealed value this session could not open (the value then reads empty
// and the text is written back as it was).
struct Variable {
    std::string name;
    std::string value;
    bool enabled = true;
    bool secret = false;
    std::string unopened{};

    bool operator==(const Variable& other) const {
        return name == other.name && value == other.value && enabled == other.enabled &&
               secret == other.secret;
    }
};

struct Environment {
    std::string name;
    std::vector<Variable> variables;

    bool operator==(const Environment&) const = default;
};

// Everything the environments file holds. The active name, when set, names one of the
// environments; a name that names none counts as no active environment.
struct Environments {
    std::vector<Variable> globals;
    std::vector<Environment> environments;
    std::optional<std::string> active;

    bool operator==(const Environments&) const = default;
};

// The name of the built-in set, shown as a reference's source.
inline constexpr std::string_view globals_name = "Globals";

// The active environment, or null when none is active or the name names none.
[[nodiscard]] const Environment* active_environment(const Environments& environments);

}  // namespace quorvel

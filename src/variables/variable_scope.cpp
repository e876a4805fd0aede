/*
 * Fills the table of bindings once, in the constructor, and find only reads it. Globals are bound
 * before the active environment because a later binding replaces an earlier one.
 */
#include "variables/variable_scope.h"

namespace quorvel {

VariableScope::VariableScope(const Environments& environments) {
    bind_all(environments.globals, globals_name);
    if (const Environment* active = active_environment(environments)) {
        environment_ = active->name;
        bind_all(active->variables, active->name);
    }
}

void VariableScope::bind_all(const std::vector<Variable>& variables, std::string_view source) {
    for (const Variable& variable : variables) {
        // A skipped row binds nothing, so a disabled environment row leaves a Globals value of the
        // same name in force.
        if (!variable.enabled || variable.name.empty()) {
            continue;
        }
        bindings_.insert_or_assign(variable.name,
                                   Binding{variable.value, variable.secret, std::string(source)});
    }
}

const Binding* VariableScope::find(std::string_view name) const {
    const auto found = bindings_.find(name);
    return found == bindings_.end() ? nullptr : &found->second;
}

}  // namespace quorvel

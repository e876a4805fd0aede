#pragma once

// The variables one resolution sees: the enabled rows of Globals, overridden by those of the
// active environment.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "variables/environment.h"

namespace quorvel {

// What a name is bound to and which set it comes from ("Globals" or the environment's name).
struct Binding {
    std::string value;
    bool secret = false;
    std::string source;
};

class VariableScope {
  public:
    // No variables at all.
    VariableScope() = default;

    // The enabled, named rows of the Globals, then of the active environment (if any), each
    // overriding an earlier binding of the same name; within a set a later row wins.
    explicit VariableScope(const Environments& environments);

    // The binding of a name, or null. Valid while the scope lives.
    [[nodiscard]] const Binding* find(std::string_view name) const;

    // The active environment's name; empty when none is active.
    [[nodiscard]] const std::string& environment_name() const { return environment_; }

    [[nodiscard]] std::size_t size() const { return bindings_.size(); }

  private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    void bind_all(const std::vector<Variable>& variables, std::string_view source);

    std::unordered_map<std::string, Binding, TextHash, std::equal_to<>> bindings_;
    std::string environment_;
};

}  // namespace quorvel

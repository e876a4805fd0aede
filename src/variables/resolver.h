#pragma once

// Replacing the references of texts with their values, recursively, for one request.

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "variables/variable_scope.h"

namespace quorvel {

enum class SecretDisplay {
    Plain,   // secret values as they are: the text that is sent
    Masked,  // secret values as masked_secret: a text to show or copy
};

struct ResolveOptions {
    SecretDisplay secrets = SecretDisplay::Plain;
    // The moment "$timestamp" and "$isoTimestamp" stand for, the same in every text.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
};

// Why a resolution cannot be sent: the unknown names (each once, in the order met) and the
// first cycle or over-deep nesting found, as its message. Never holds a value.
struct ResolveProblem {
    std::vector<std::string> unknown;
    std::string nesting;

    [[nodiscard]] bool empty() const { return unknown.empty() && nesting.empty(); }
    bool operator==(const ResolveProblem&) const = default;
};

// Resolves any number of texts against one scope, remembering each variable's resolved value
// so that a thousand references to one variable cost one resolution, and gathering the
// problems of all of them. The scope must outlive the resolver.
class Resolver {
  public:
    explicit Resolver(const VariableScope& scope, ResolveOptions options = {});

    // The text with each reference replaced by its value. An unknown reference stays as
    // typed and is recorded; a cycle ("variable cycle: a → b → a") or nesting deeper than
    // variable_nesting_limit is recorded and its reference left out.
    [[nodiscard]] std::string resolve(std::string_view text);

    [[nodiscard]] const ResolveProblem& problem() const { return problem_; }

  private:
    void resolve_into(std::string& out, std::string_view text);
    void append_reference(std::string& out, std::string_view text, std::size_t begin,
                          std::size_t end, std::string_view name);
    void note_unknown(std::string_view name);
    void note_nesting(std::string_view name, bool cycle);

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    const VariableScope& scope_;
    ResolveOptions options_;
    ResolveProblem problem_;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> resolved_;
    std::vector<std::string_view> chain_;  // the variables being resolved, outermost first
};

}  // namespace quorvel

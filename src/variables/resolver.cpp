/*
 * Expands references depth first: resolve_into copies the plain text and passes each reference to
 * append_reference, which calls resolve_into again for the variable's own value. chain_ holds the
 * names now being expanded and resolved_ the finished ones, kept across calls of resolve. Problems
 * are recorded in problem_ without stopping, so the caller has to look there after the last text.
 */
#include "variables/resolver.h"

#include <algorithm>

#include "variables/dynamic_values.h"
#include "variables/reference_scan.h"
#include "variables/variable_limits.h"

namespace quorvel {

Resolver::Resolver(const VariableScope& scope, ResolveOptions options)
    : scope_(scope), options_(options) {}

std::string Resolver::resolve(std::string_view text) {
    std::string out;
    resolve_into(out, text);
    return out;
}

void Resolver::resolve_into(std::string& out, std::string_view text) {
    std::size_t at = 0;
    while (const auto reference = next_reference(text, at)) {
        if (out.empty()) {
            // Most texts hold few references: one reservation covers the whole copy.
            out.reserve(text.size());
        }
        out.append(text.substr(at, reference->begin - at));
        append_reference(out, text, reference->begin, reference->end, reference->name);
        at = reference->end;
    }
    out.append(text.substr(at));
}

void Resolver::append_reference(std::string& out, std::string_view text, std::size_t begin,
                                std::size_t end, std::string_view name) {
    if (name.starts_with('$')) {
        if (auto value = dynamic_value(name, options_.now)) {
            out.append(*value);
        } else {
            note_unknown(name);
            out.append(text.substr(begin, end - begin));
        }
        return;
    }
    const Binding* binding = scope_.find(name);
    if (binding == nullptr) {
        note_unknown(name);
        out.append(text.substr(begin, end - begin));
        return;
    }
    // Tested before the value is expanded, so in masked mode a secret never reaches resolved_, and
    // unknown names inside it are not reported.
    if (binding->secret && options_.secrets == SecretDisplay::Masked) {
        out.append(masked_secret);
        return;
    }
    if (const auto known = resolved_.find(name); known != resolved_.end()) {
        out.append(known->second);
        return;
    }
    if (std::ranges::find(chain_, name) != chain_.end()) {
        note_nesting(name, true);
        return;
    }
    // With a limit of 16, sixteen names may be open at once and a seventeenth is refused.
    if (chain_.size() >= variable_nesting_limit) {
        note_nesting(name, false);
        return;
    }
    // The chain keeps views, not copies. They stay valid because each points into the text being
    // resolved or a value in the scope, and the name is popped before this call returns.
    chain_.push_back(name);
    std::string value;
    resolve_into(value, binding->value);
    chain_.pop_back();
    out.append(value);
    resolved_.emplace(std::string(name), std::move(value));
}

void Resolver::note_unknown(std::string_view name) {
    if (std::ranges::find(problem_.unknown, name) == problem_.unknown.end()) {
        problem_.unknown.emplace_back(name);
    }
}

void Resolver::note_nesting(std::string_view name, bool cycle) {
    if (!problem_.nesting.empty()) {
        return;
    }
    // A cycle is shown from the name's first appearance back to itself.
    auto first = cycle ? std::ranges::find(chain_, name) : chain_.begin();
    std::string path;
    // For the chain x, a, b and a repeated a, the walk starts at a and gives "a → b → a", without
    // x.
    for (; first != chain_.end(); ++first) {
        path.append(*first).append(" \u2192 ");
    }
    path.append(name);
    problem_.nesting = cycle ? "variable cycle: " + path
                             : "variables nested deeper than " +
                                   std::to_string(variable_nesting_limit) + " levels: " + path;
}

}  // namespace quorvel

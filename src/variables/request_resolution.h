#pragma once

// A whole request with its references resolved: what is sent, or what is shown and copied.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "records/records.h"
#include "variables/resolver.h"
#include "variables/variable_scope.h"

namespace quorvel {

// The request with every reference resolved in each part that is sent: the URL, the enabled
// param, header and cookie rows (key and value), the fields of the selected auth kind and the
// body unless its type is "None". Parts that are not sent stay as typed, so a reference there
// cannot refuse a send. Fails with the problems of all parts together.
[[nodiscard]] std::expected<HistoryEntry, ResolveProblem> resolve_request(
    const HistoryEntry& typed, const VariableScope& scope, const ResolveOptions& options = {});

// The refusal shown for a problem: the nesting message as it is, or "Unknown variables:
// {{host}}, {{token}} (environment: Staging)." ("(no environment)" when none is active).
[[nodiscard]] std::string resolve_problem_text(const ResolveProblem& problem,
                                               std::string_view environment);

}  // namespace quorvel

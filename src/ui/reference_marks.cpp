/*
 * Walks a text's references from left to right and turns each into a span, a role and a tool tip.
 * reference_marks moves two counters side by side, bytes for the scanner and UTF-16 units for the
 * text box, while describe settles role and wording and hands names that begin with `$` to
 * describe_built_in. reference_tool_tip only searches finished marks, so it needs no scope.
 */
#include "ui/reference_marks.h"

#include <chrono>

#include "variables/dynamic_values.h"
#include "variables/reference_scan.h"

namespace quorvel {

namespace {

// Stands for a value never shown.
constexpr std::string_view masked_value = "***";

// How many UTF-16 units the UTF-8 bytes take: one per lead byte, two for a four-byte one.
std::size_t utf16_length(std::string_view bytes) {
    std::size_t units = 0;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Continuation bytes (10xxxxxx) add nothing. Lead bytes from 0xF0 up start characters
        // beyond U+FFFF, which UTF-16 writes as a surrogate pair: "aé😀" has 1 + 2 + 4 bytes and
        // gives 1 + 1 + 2 = 4 units.
        if ((value & 0xC0U) != 0x80U) {
            units += value >= 0xF0U ? 2 : 1;
        }
    }
    return units;
}

std::string sets_searched(const VariableScope& scope) {
    return scope.environment_name().empty() ? std::string("Globals")
                                            : "Globals or " + scope.environment_name();
}

// The role and tool tip of a `$` name, made or read when the request is sent.
void describe_built_in(std::string_view name, ReferenceMark& mark) {
    const std::string shown = "{{" + std::string(name) + "}}";
    if (name.starts_with("$env.")) {
        // The process environment often holds tokens: its values are never shown.
        const bool set = dynamic_value(name, std::chrono::system_clock::now()).has_value();
        mark.role = set ? ReferenceRole::Resolved : ReferenceRole::Unknown;
        mark.tool_tip =
            set ? shown + " = " + std::string(masked_value) + "\nFrom the process environment"
                : shown + " is not set in the process environment";
        return;
    }
    // The match is exact, so `$UUID` is unknown. A further built-in name must be added here too,
    // or its tool tip denies it.
    const bool known = name == "$uuid" || name == "$timestamp" || name == "$isoTimestamp";
    mark.role = known ? ReferenceRole::Resolved : ReferenceRole::Unknown;
    mark.tool_tip =
        known ? shown + " is made when the request is sent" : shown + " is not a built-in value";
}

void describe(std::string_view name, const VariableScope& scope, ReferenceMark& mark) {
    // Names with `$` never reach the scope, even if a set defines one.
    if (name.starts_with('$')) {
        describe_built_in(name, mark);
        return;
    }
    const std::string shown = "{{" + std::string(name) + "}}";
    const Binding* binding = scope.find(name);
    if (binding == nullptr) {
        mark.role = ReferenceRole::Unknown;
        mark.tool_tip = shown + " is not defined in " + sets_searched(scope);
        return;
    }
    mark.role = ReferenceRole::Resolved;
    mark.tool_tip = shown + " = " +
                    (binding->secret ? std::string(masked_value) + " (secret)" : binding->value) +
                    "\nFrom " + binding->source;
}

}  // namespace

std::vector<ReferenceMark> reference_marks(std::string_view text, const VariableScope& scope) {
    std::vector<ReferenceMark> marks;
    std::size_t bytes_done = 0;
    std::size_t units_done = 0;
    for (auto found = next_reference(text, 0); found; found = next_reference(text, found->end)) {
        // Only the gap since the last reference is measured, so no byte is counted twice. After a
        // gap of "é", two bytes but one unit, a reference starts at unit 1.
        units_done += utf16_length(text.substr(bytes_done, found->begin - bytes_done));
        ReferenceMark mark;
        mark.start = units_done;
        mark.length = utf16_length(text.substr(found->begin, found->end - found->begin));
        describe(found->name, scope, mark);
        units_done += mark.length;
        bytes_done = found->end;
        marks.push_back(std::move(mark));
    }
    return marks;
}

std::string reference_tool_tip(std::span<const ReferenceMark> marks, std::size_t index) {
    for (const ReferenceMark& mark : marks) {
        // Both ends count: start 1 and length 5 match carets 1 to 6. Where two references touch,
        // the earlier one wins.
        if (index >= mark.start && index <= mark.start + mark.length) {
            return mark.tool_tip;
        }
    }
    return {};
}

}  // namespace quorvel

/*
 * Turns a value tree into JSON text by recursion: write_json hands its string to a JsonOutput, and
 * write_value walks the tree depth first, with one call per scalar and a begin and end pair around
 * each container. Layout is left to JsonOutput, so the walk is the same for both layouts. The call
 * stack grows with the nesting of the value.
 */
#include "json/json_writer.h"

#include <variant>

#include "json/json_output.h"

namespace quorvel {

namespace {

void write_value(JsonOutput& out, const JsonValue& value) {
    switch (value.kind()) {
        case JsonKind::Null:
            out.null();
            break;
        case JsonKind::Bool:
            // The accessor result is dereferenced unchecked, so each case must call the one that
            // matches its kind.
            out.boolean(*value.as_bool());
            break;
        case JsonKind::Int:
            out.integer(*value.as_int());
            break;
        case JsonKind::UInt:
            out.unsigned_integer(*value.as_uint());
            break;
        case JsonKind::Double:
            out.floating(*value.as_double());
            break;
        case JsonKind::String:
            out.string(*value.as_string());
            break;
        case JsonKind::Array:
            out.begin_array();
            for (const JsonValue& element : *value.as_array()) {
                write_value(out, element);
            }
            out.end_array();
            break;
        case JsonKind::Object:
            out.begin_object();
            for (const JsonMember& member : *value.as_object()) {
                out.name(member.name);
                write_value(out, member.value);
            }
            out.end_object();
            break;
    }
}

}  // namespace

std::string write_json(const JsonValue& value, JsonLayout layout) {
    std::string text;
    JsonOutput out(text, layout);
    write_value(out, value);
    return text;
}

}  // namespace quorvel

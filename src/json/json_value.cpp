/*
 * Looks up object members by scanning in text order, and compares whole values.
 */
#include "json/json_value.h"

namespace quorvel {

const JsonValue* JsonValue::find(std::string_view name) const {
    const JsonObject* object = as_object();
    if (object == nullptr) {
        return nullptr;
    }
    for (const JsonMember& member : *object) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

// Kinds must match too: integer 1 and double 1.0 differ.
bool JsonValue::operator==(const JsonValue& other) const {
    return data_ == other.data_;
}

}  // namespace quorvel

#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "json/json_reader.h"
#include "json/json_writer.h"

namespace quorvel::testing_support {

// The sorted rewrite done the slow, obvious way over the tree, to check the fast one against.
inline void sort_members(JsonValue& value) {
    if (JsonArray* array = value.as_array()) {
        for (JsonValue& element : *array) {
            sort_members(element);
        }
        return;
    }
    JsonObject* object = value.as_object();
    if (object == nullptr) {
        return;
    }
    std::stable_sort(object->begin(), object->end(),
                     [](const JsonMember& a, const JsonMember& b) { return a.name < b.name; });
    JsonObject kept;
    for (std::size_t i = 0; i < object->size(); ++i) {
        if (i + 1 < object->size() && (*object)[i].name == (*object)[i + 1].name) {
            continue;  // a later duplicate replaces this one
        }
        kept.push_back(std::move((*object)[i]));
    }
    for (JsonMember& member : kept) {
        sort_members(member.value);
    }
    *object = std::move(kept);
}

inline std::optional<std::string> reference_sorted(std::string_view text) {
    Result<JsonValue> value = parse_json(text);
    if (!value) {
        return std::nullopt;
    }
    sort_members(*value);
    return write_json(*value, JsonLayout::Indented);
}

}  // namespace quorvel::testing_support

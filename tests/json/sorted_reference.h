/*
 * Gives a reference answer for sorting the members of a JSON text: reference_sorted reads the text
 * into a tree, orders the tree in place and prints it indented, or gives nothing when the text is
 * refused. The steps share one JsonValue and run in that order, because members with a repeated
 * name are dropped between reading and writing. Reading and writing also agree on a NaN double as
 * the mark for the integer -0, which the sorting step passes over untouched.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "json/json_cursor.h"
#include "json/json_value.h"
#include "json/json_writer.h"

namespace quorvel::testing_support {

// The sorted rewrite done the slow, obvious way over a tree, to check the fast one against.
// The integer "-0" is written as it stands although the tree has no integer for it: reading
// never yields a NaN, so one stands in for it.
inline bool read_tree(JsonCursor& cursor, JsonValue& out) {
    switch (cursor.peek()) {
        case '{': {
            JsonObject object;
            std::string_view name;
            if (!cursor.begin_object()) {
                return false;
            }
            while (cursor.next_member(name)) {
                JsonMember& member = object.emplace_back();
                member.name = name;
                if (!read_tree(cursor, member.value)) {
                    return false;
                }
            }
            out = JsonValue(std::move(object));
            // The loop ends when next_member returns false, so ok() decides whether the object as
            // a whole was read.
            return cursor.ok();
        }
        case '[': {
            JsonArray array;
            if (!cursor.begin_array()) {
                return false;
            }
            while (cursor.next_element()) {
                if (!read_tree(cursor, array.emplace_back())) {
                    return false;
                }
            }
            out = JsonValue(std::move(array));
            return cursor.ok();
        }
        case '"': {
            std::string text;
            const bool ok = cursor.read_string(text);
            out = JsonValue(std::move(text));
            return ok;
        }
        case 't':
        case 'f': {
            bool flag = false;
            const bool ok = cursor.read_bool(flag);
            out = JsonValue(flag);
            return ok;
        }
        case 'n':
            // A null leaves out as the caller made it, which is why callers pass a freshly built
            // value.
            return cursor.read_null();
        default: {
            JsonNumber number;
            if (!cursor.read_number(number)) {
                return false;
            }
            // The text is compared before the kind is looked at. A -0.0 does not match and is
            // stored according to its kind.
            if (number.text == "-0") {
                out = JsonValue(std::nan(""));
            } else if (number.kind == JsonNumber::Kind::Double) {
                out = JsonValue(number.d);
            } else if (number.kind == JsonNumber::Kind::UInt) {
                out = JsonValue(number.u);
            } else {
                out = JsonValue(number.i);
            }
            return true;
        }
    }
}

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
    // Stability keeps equal names in reading order, so the last of a run is the one read last. For
    // b:1, a:2, b:3 the order becomes a:2, b:1, b:3, and the loop below keeps a:2 and b:3.
    std::stable_sort(object->begin(), object->end(),
                     [](const JsonMember& a, const JsonMember& b) { return a.name < b.name; });
    JsonObject kept;
    for (std::size_t i = 0; i < object->size(); ++i) {
        if (i + 1 < object->size() && (*object)[i].name == (*object)[i + 1].name) {
            continue;  // a later duplicate replaces this one
        }
        kept.push_back(std::move((*object)[i]));
    }
    // Nested values are sorted after the duplicates are gone, so no work goes into a dropped one.
    for (JsonMember& member : kept) {
        sort_members(member.value);
    }
    *object = std::move(kept);
}

// Prints value with two blanks per level, where depth is the level of the line on which value
// starts. An array holding 1 at depth 0 gives a bracket, a new line with two blanks and the 1,
// then a new line with the closing bracket.
inline void write_tree(std::string& out, const JsonValue& value, std::size_t depth) {
    const auto line = [&](std::size_t level) {
        out.push_back('\n');
        out.append(2 * level, ' ');
    };
    if (const JsonArray* array = value.as_array()) {
        out.push_back('[');
        for (std::size_t i = 0; i < array->size(); ++i) {
            out.append(i == 0 ? "" : ",");
            line(depth + 1);
            write_tree(out, (*array)[i], depth + 1);
        }
        // An empty array closes on the line that opened it, as [].
        if (!array->empty()) {
            line(depth);
        }
        out.push_back(']');
    } else if (const JsonObject* object = value.as_object()) {
        out.push_back('{');
        for (std::size_t i = 0; i < object->size(); ++i) {
            out.append(i == 0 ? "" : ",");
            line(depth + 1);
            append_json_string(out, (*object)[i].name);
            out.append(": ");
            write_tree(out, (*object)[i].value, depth + 1);
        }
        if (!object->empty()) {
            line(depth);
        }
        out.push_back('}');
    } else if (value.as_double() != nullptr && std::isnan(*value.as_double())) {
        out.append("-0");
    } else {
        out.append(write_json(value, JsonLayout::Compact));
    }
}

inline std::optional<std::string> reference_sorted(std::string_view text) {
    JsonCursor cursor(text);
    JsonValue value;
    // A failure in either call gives nullopt, so a refused text cannot be mistaken for an output.
    if (!read_tree(cursor, value) || !cursor.finish()) {
        return std::nullopt;
    }
    sort_members(value);
    std::string out;
    write_tree(out, value, 0);
    return out;
}

}  // namespace quorvel::testing_support

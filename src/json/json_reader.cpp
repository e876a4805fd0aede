/*
 * Builds a JsonValue tree from a text. read_value picks a branch by the first byte of the next
 * token, pulls the value through the cursor and calls itself for members and elements. The cursor
 * does the syntax checks and keeps the first failure, so the functions here just pass false upward
 * until parse_json turns it into an error.
 */
#include "json/json_reader.h"

#include "json/json_cursor.h"

namespace quorvel {

namespace {

// Recursion is bounded: the cursor refuses to open more than json_max_depth levels.
bool read_value(JsonCursor& cursor, JsonValue& out) {
    switch (cursor.peek()) {
        case '{': {
            if (!cursor.begin_object()) {
                return false;
            }
            JsonObject object;
            std::string_view name;
            while (cursor.next_member(name)) {
                // The member is added first and filled in place. The reference holds because
                // nested calls add to their own containers, not to this one.
                JsonMember& member = object.emplace_back();
                // Copied before the value is read, since a nested object may reuse the buffer
                // behind the view.
                member.name = name;
                if (!read_value(cursor, member.value)) {
                    return false;
                }
            }
            out = JsonValue(std::move(object));
            // The loop ends both when the object closes and on a failure, so out may hold a
            // partial object when this is false.
            return cursor.ok();
        }
        case '[': {
            if (!cursor.begin_array()) {
                return false;
            }
            JsonArray array;
            while (cursor.next_element()) {
                if (!read_value(cursor, array.emplace_back())) {
                    return false;
                }
            }
            out = JsonValue(std::move(array));
            return cursor.ok();
        }
        case '"': {
            std::string text;
            if (!cursor.read_string(text)) {
                return false;
            }
            out = JsonValue(std::move(text));
            return true;
        }
        case 't':
        case 'f': {
            bool value = false;
            if (!cursor.read_bool(value)) {
                return false;
            }
            out = JsonValue(value);
            return true;
        }
        case 'n':
            out = JsonValue();
            return cursor.read_null();
        default: {
            // At the end of the text c is '\0', so an empty text also goes to skip_value and fails
            // as an unfinished value.
            const char c = cursor.peek();
            if (c != '-' && (c < '0' || c > '9')) {
                return cursor.skip_value();  // reports the syntax error at this byte
            }
            JsonNumber number;
            if (!cursor.read_number(number)) {
                return false;
            }
            switch (number.kind) {
                case JsonNumber::Kind::Int:
                    out = JsonValue(number.i);
                    break;
                case JsonNumber::Kind::UInt:
                    out = JsonValue(number.u);
                    break;
                case JsonNumber::Kind::Double:
                    out = JsonValue(number.d);
                    break;
            }
            return true;
        }
    }
}

}  // namespace

Result<JsonValue> parse_json(std::string_view text) {
    JsonCursor cursor(text);
    JsonValue value;
    // finish runs only after a complete value, so "1 2" fails there on the 2. On either failure
    // the partly built value is dropped.
    if (!read_value(cursor, value) || !cursor.finish()) {
        return std::unexpected(cursor.error());
    }
    return value;
}

}  // namespace quorvel

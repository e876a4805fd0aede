/*
 * Converts the two JSON files that hold a folder's order, folder.json and collection.json, to and
 * from their structs. Writing puts the members out in a fixed order. Reading goes through
 * read_object, which drives one JsonCursor over the text and hands each member to the caller's
 * lambda. The small readers called there return false on failure and leave the error in the
 * cursor, where read_object picks it up.
 */
#include "collections/folder_files.h"

#include "json/json_cursor.h"
#include "json/json_output.h"

namespace quorvel {

namespace {

void write_names(JsonOutput& out, const std::vector<std::string>& names) {
    out.begin_array();
    for (const std::string& name : names) {
        out.string(name);
    }
    out.end_array();
}

// Checks the kind first, so that a wrong one is reported as a type error naming what was expected.
bool read_text(JsonCursor& c, std::string& out) {
    if (c.peek() != '"') {
        return c.fail_type("a string");
    }
    return c.read_string(out);
}

bool read_names(JsonCursor& c, std::vector<std::string>& out) {
    if (c.peek() != '[') {
        return c.fail_type("an array of names");
    }
    if (!c.begin_array()) {
        return false;
    }
    while (c.next_element()) {
        if (!read_text(c, out.emplace_back())) {
            return false;
        }
    }
    // The loop ends at the closing bracket and after an error alike; ok() tells them apart.
    return c.ok();
}

// Strings, objects, arrays, true, false and null are told by their first byte and refused as a
// type; whatever is left goes to read_number. Of the integers, 1 and 2 pass while 0 and -1 fail.
// There is no upper bound here, so a newer version is still read.
bool read_version(JsonCursor& c, std::int64_t& out) {
    JsonNumber number;
    if (c.peek() == '"' || c.peek() == '{' || c.peek() == '[' || c.peek() == 't' ||
        c.peek() == 'f' || c.peek() == 'n') {
        return c.fail_type("an integer");
    }
    if (!c.read_number(number)) {
        return false;
    }
    if (number.kind != JsonNumber::Kind::Int || number.i < 1) {
        return c.fail_at(c.token_offset(), "invalid value: `" + std::string(number.text) +
                                               "`, expected a format version from 1");
    }
    out = number.i;
    return true;
}

// Reads one object, handing each member to `member` (false on failure; it skips what it does
// not know); nothing but white space may follow.
template <class Member>
Status read_object(std::string_view text, Member member) {
    JsonCursor c(text);
    bool read = c.peek() == '{' ? c.begin_object() : c.fail_type("an object");
    std::string_view name;
    while (read && c.next_member(name)) {
        // The name is copied so that it does not depend on the cursor's state while the value is
        // read.
        read = member(c, std::string(name));
    }
    if (read && c.ok()) {
        read = c.finish();
    }
    if (!read || !c.ok()) {
        return std::unexpected(c.error());
    }
    return {};
}

}  // namespace

std::string write_folder_file(const FolderFile& folder) {
    std::string text;
    JsonOutput out(text, JsonLayout::Indented);
    out.begin_object();
    out.name("order");
    write_names(out, folder.order);
    // A file without a description reads back as an empty one, so leaving it out loses nothing.
    if (!folder.description.empty()) {
        out.name("description");
        out.string(folder.description);
    }
    out.end_object();
    text += '\n';
    return text;
}

std::string write_collection_file(const CollectionFile& collection) {
    std::string text;
    JsonOutput out(text, JsonLayout::Indented);
    out.begin_object();
    out.name("name");
    out.string(collection.name);
    out.name("format_version");
    out.integer(collection.format_version);
    out.name("order");
    write_names(out, collection.order);
    if (!collection.description.empty()) {
        out.name("description");
        out.string(collection.description);
    }
    out.end_object();
    text += '\n';
    return text;
}

Result<FolderFile> read_folder_file(std::string_view text) {
    FolderFile folder;
    Status read = read_object(text, [&](JsonCursor& c, const std::string& name) {
        if (name == "order") {
            return read_names(c, folder.order);
        }
        if (name == "description") {
            return read_text(c, folder.description);
        }
        return c.skip_value();
    });
    if (!read) {
        return std::unexpected(read.error());
    }
    return folder;
}

Result<CollectionFile> read_collection_file(std::string_view text) {
    // Starts from the struct's defaults, so a file without "format_version" counts as version 1
    // and one without "name" gives an empty name.
    CollectionFile collection;
    Status read = read_object(text, [&](JsonCursor& c, const std::string& name) {
        if (name == "name") {
            return read_text(c, collection.name);
        }
        if (name == "format_version") {
            return read_version(c, collection.format_version);
        }
        if (name == "order") {
            return read_names(c, collection.order);
        }
        if (name == "description") {
            return read_text(c, collection.description);
        }
        return c.skip_value();
    });
    if (!read) {
        return std::unexpected(read.error());
    }
    return collection;
}

}  // namespace quorvel

#include "storage/preferences_file.h"

#include <mutex>
#include <optional>
#include <string>

#include "json/json_reader.h"
#include "json/json_value.h"
#include "json/json_writer.h"
#include "storage/data_folder.h"
#include "storage/durable_file.h"
#include "storage/posix_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Far above any real file of switches; a file beyond it is not read into memory.
constexpr std::size_t preferences_file_limit = 1u << 20;

constexpr std::string_view keep_cookies_member = "keep_cookies";

// The members of the file, or nothing when it is missing, unreadable or not an object.
std::optional<JsonObject> stored_members() {
    Result<std::optional<std::string>> text =
        read_data_file(preferences_file_path(), preferences_file_limit);
    if (!text || !*text) {
        return std::nullopt;
    }
    Result<JsonValue> parsed = parse_json(**text);
    const JsonObject* members = parsed ? parsed->as_object() : nullptr;
    if (members == nullptr) {
        return std::nullopt;
    }
    return *members;
}

// Two writes of this process must not read the same old file and lose one of the changes.
std::mutex& preferences_lock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

fs::path preferences_file_path() {
    return data_folder_path() / "preferences.json";
}

Preferences read_preferences() {
    Preferences preferences;
    const std::optional<JsonObject> members = stored_members();
    if (!members) {
        return preferences;
    }
    for (const JsonMember& member : *members) {
        if (member.name == keep_cookies_member && member.value.as_bool() != nullptr) {
            preferences.keep_cookies = *member.value.as_bool();
        }
    }
    return preferences;
}

Status write_keep_cookies(bool on) {
    const std::lock_guard lock(preferences_lock());
    JsonObject members = stored_members().value_or(JsonObject{});
    bool replaced = false;
    for (JsonMember& member : members) {
        if (member.name == keep_cookies_member) {
            member.value = JsonValue(on);
            replaced = true;
        }
    }
    if (!replaced) {
        members.push_back(JsonMember{std::string(keep_cookies_member), JsonValue(on)});
    }
    const fs::path file = preferences_file_path();
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return folder;
    }
    const FolderLock folder_lock(file.parent_path());
    return replace_file_durably(file,
                                write_json(JsonValue(std::move(members)), JsonLayout::Indented));
}

}  // namespace quorvel

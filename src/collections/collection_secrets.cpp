/*
 * Keeps the secrets of collection requests in one JSON store in the data folder, grouped by
 * collection root and request path. Opening copies one root's part into memory still sealed; get()
 * unseals a value on demand and set() seals one. Changes stay in memory and mark the object as
 * changed until save() merges them into the store. Saving reads the store again under a
 * process-wide mutex and a file lock, replaces this root's part alone and renames a finished file
 * into place.
 */
#include "collections/collection_secrets.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>

#include "collections/collection_limits.h"
#include "json/json_reader.h"
#include "json/json_writer.h"
#include "storage/data_folder.h"
#include "storage/posix_file.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

// Makes each read, change and write of the store one unit within the process.
std::mutex& store_lock() {
    // One mutex for the whole process, because every CollectionSecrets object writes the same
    // file, whatever its root.
    static std::mutex lock;
    return lock;
}

// The store as a whole: {"format_version": 1, "collections": {root: {path: {field: text}}}}.
Result<JsonValue> load_store(const fs::path& file) {
    Result<std::optional<std::string>> text = read_data_file(file, collection_secrets_file_limit);
    if (!text) {
        return std::unexpected(text.error());
    }
    // No store yet counts as an empty one, so a first save needs no special case.
    if (!*text) {
        return JsonValue(JsonObject{});
    }
    Result<JsonValue> value = parse_json(**text);
    // A damaged store is an error and not an empty store; otherwise the next save would overwrite
    // the other collections' secrets.
    if (!value || !value->as_object()) {
        return std::unexpected(
            make_error(file.string() + " is damaged: " +
                       (value ? std::string("it holds no JSON object") : value.error().message)));
    }
    return value;
}

JsonValue* member(JsonObject& object, std::string_view name) {
    for (JsonMember& m : object) {
        if (m.name == name) {
            return &m.value;
        }
    }
    return nullptr;
}

// The reference points into the object's list, so adding another member to the same object may
// invalidate it.
JsonValue& member_or_new(JsonObject& object, std::string_view name, JsonValue fresh) {
    if (JsonValue* found = member(object, name)) {
        return *found;
    }
    object.push_back({std::string(name), std::move(fresh)});
    return object.back().value;
}

// Holds an advisory lock on the store's file for one change, so that two running instances
// neither write the temporary file at the same time nor lose each other's change.
class StoreFileLock {
  public:
    explicit StoreFileLock(const fs::path& file) {
        fs::path lock_file = file;
        // Turns "collection-secrets.json" into "collection-secrets.json.lock". The lock needs a
        // file of its own because each save renames a new file over the store, and a lock on the
        // old one would not hold back a process that opens the new one.
        lock_file.replace_extension("json.lock");
        Result<FileDescriptor> fd = open_private_file(lock_file, O_RDWR | O_CREAT);
        if (!fd) {
            return;  // the write that follows reports why the folder is unusable
        }
        fd_ = std::move(*fd);
        // A signal can interrupt the wait, which is then started again.
        while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

  private:
    FileDescriptor fd_;
};

// The order is what protects the old content: write and flush the temporary file, close it, then
// rename it over the store. A failure before the rename leaves the store as it was.
Status write_private_durably(const fs::path& file, std::string_view text) {
    fs::path temporary = file;
    temporary.replace_extension("json.tmp");
    Result<FileDescriptor> out = open_private_file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out) {
        return std::unexpected(out.error());
    }
    Status written = write_all(out->get(), text);
    if (written && ::fsync(out->get()) != 0) {
        written = std::unexpected(os_error(errno));
    }
    Status closed = out->close();
    if (!written || !closed) {
        return written ? closed : written;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return std::unexpected(os_error(errno));
    }
    // The rename is a change to the folder, so the folder is flushed too for it to survive a power
    // loss.
    return sync_folder(file.parent_path());
}

}  // namespace

fs::path collection_secrets_path() {
    return data_folder_path() / "collection-secrets.json";
}

Result<CollectionSecrets> CollectionSecrets::open(const fs::path& root, const SecretCodec& codec) {
    std::error_code ignored;
    // The resolved absolute path is the key, so a relative path or a symbolic link to the same
    // folder finds the same secrets.
    const fs::path absolute = fs::weakly_canonical(fs::absolute(root, ignored), ignored);
    CollectionSecrets secrets(absolute.string(), codec);
    const std::lock_guard lock(store_lock());
    // The file lock is not needed for reading: a save replaces the store by a rename, so a reader
    // gets either the old file or the new one whole.
    Result<JsonValue> store = load_store(collection_secrets_path());
    if (!store) {
        return std::unexpected(store.error());
    }
    const JsonValue* collections = store->find("collections");
    const JsonValue* mine = collections ? collections->find(secrets.key_) : nullptr;
    // A root without an entry is a collection with no secrets so far, not a failure.
    if (mine == nullptr || mine->as_object() == nullptr) {
        return secrets;
    }
    for (const JsonMember& request : *mine->as_object()) {
        Fields fields;
        for (SecretField field : secret_fields) {
            const JsonValue* text = request.value.find(secret_field_name(field));
            // Values are copied still sealed; a field that is missing or no string stays empty,
            // which get() reports as no secret.
            if (text && text->as_string()) {
                fields[static_cast<std::size_t>(field)] = *text->as_string();
            }
        }
        secrets.requests_[request.name] = std::move(fields);
    }
    return secrets;
}

Result<std::string> CollectionSecrets::get(std::string_view request_path, SecretField field) const {
    const auto found = requests_.find(request_path);
    if (found == requests_.end()) {
        return std::string();
    }
    const std::string& stored = found->second[static_cast<std::size_t>(field)];
    if (stored.empty()) {
        return std::string();
    }
    return codec_->unprotect(stored);
}

Status CollectionSecrets::set(std::string_view request_path, SecretField field,
                              std::string_view plain) {
    auto found = requests_.find(request_path);
    // Setting an empty text removes the secret. The object is marked as changed only if there was
    // one.
    if (plain.empty()) {
        if (found != requests_.end() && !found->second[static_cast<std::size_t>(field)].empty()) {
            found->second[static_cast<std::size_t>(field)].clear();
            changed_ = true;
        }
        return {};
    }
    // An unchanged secret keeps its sealed text, so saving a request again does not rewrite the
    // store. When the stored text cannot be unsealed, the new one is sealed over it.
    if (Result<std::string> current = get(request_path, field); current && *current == plain) {
        return {};
    }
    Result<std::string> sealed = codec_->protect(plain);
    if (!sealed) {
        return std::unexpected(sealed.error());
    }
    // The entry is created after sealing has succeeded, so a failure leaves no empty one behind.
    if (found == requests_.end()) {
        found = requests_.emplace(std::string(request_path), Fields{}).first;
    }
    found->second[static_cast<std::size_t>(field)] = std::move(*sealed);
    changed_ = true;
    return {};
}

void CollectionSecrets::move_request(std::string_view from, std::string_view to) {
    auto found = requests_.find(from);
    if (found == requests_.end() || from == to) {
        return;
    }
    // Taken out before the erase, which destroys the entry. Secrets already kept under the new
    // path are replaced.
    Fields fields = std::move(found->second);
    requests_.erase(found);
    requests_[std::string(to)] = std::move(fields);
    changed_ = true;
}

void CollectionSecrets::forget_request(std::string_view request_path) {
    if (auto found = requests_.find(request_path); found != requests_.end()) {
        requests_.erase(found);
        changed_ = true;
    }
}

Status CollectionSecrets::save() {
    if (!changed_) {
        return {};
    }
    const fs::path file = collection_secrets_path();
    const std::lock_guard lock(store_lock());
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return folder;
    }
    // Taken after the folder exists, since the lock file lies in it, and before the read, so that
    // no other instance's save falls between reading and writing.
    const StoreFileLock file_lock(file);
    // Read again: another collection's part may have changed since this one was opened.
    Result<JsonValue> store = load_store(file);
    if (!store) {
        return std::unexpected(store.error());
    }
    JsonObject& top = *store->as_object();
    member_or_new(top, "format_version", JsonValue(1));
    // Fetched after "format_version" has been added, because adding to the top object could move
    // its members.
    JsonValue& collections = member_or_new(top, "collections", JsonValue(JsonObject{}));
    if (!collections.as_object()) {
        collections = JsonValue(JsonObject{});
    }
    JsonObject mine;
    for (const auto& [path, fields] : requests_) {
        JsonObject stored;
        for (SecretField field : secret_fields) {
            if (!fields[static_cast<std::size_t>(field)].empty()) {
                stored.push_back({std::string(secret_field_name(field)),
                                  JsonValue(fields[static_cast<std::size_t>(field)])});
            }
        }
        // Requests whose secrets were all cleared are left out of the store.
        if (!stored.empty()) {
            mine.push_back({path, JsonValue(std::move(stored))});
        }
    }
    JsonObject& all = *collections.as_object();
    // The old part is removed whole and the new one appended, so moved or forgotten requests do
    // not linger. With no secrets left, the root loses its entry.
    std::erase_if(all, [&](const JsonMember& m) { return m.name == key_; });
    if (!mine.empty()) {
        all.push_back({key_, JsonValue(std::move(mine))});
    }
    std::string text = write_json(*store, JsonLayout::Indented);
    text += '\n';
    if (Status written = write_private_durably(file, text); !written) {
        return written;
    }
    // Cleared after a successful write, so that after a failed save the next call tries again.
    changed_ = false;
    return {};
}

}  // namespace quorvel

#include "collections/request_save.h"

#include "collections/collection_files.h"
#include "collections/collection_limits.h"
#include "collections/file_names.h"
#include "collections/request_file.h"
#include "storage/data_folder.h"
#include "storage/posix_file.h"

namespace quorvel {

RequestPlace request_place(std::string_view folder_path, std::string_view name) {
    const RequestFileName file = request_file_name(name);
    std::string path(folder_path);
    if (!path.empty()) {
        path += '/';
    }
    path += file.file_name;
    return {std::move(path), file.cut};
}

Result<bool> save_request(const std::filesystem::path& root, std::string_view request_path,
                          const CollectionRequest& request, CollectionSecrets& secrets,
                          std::optional<std::string_view> name) {
    for (SecretField field : secret_fields) {
        const std::string& secret = secret_text(request.auth, field);
        if (Status kept = secrets.set(request_path, field, must_seal(secret) ? secret : "");
            !kept) {
            return std::unexpected(kept.error());
        }
    }
    if (Status saved = secrets.save(); !saved) {
        return std::unexpected(saved.error());
    }
    const std::filesystem::path file = root / std::filesystem::path(std::string(request_path));
    if (Status folder = create_folder(file.parent_path()); !folder) {
        return std::unexpected(folder.error());
    }
    return write_if_changed(file, write_request_file(request, name));
}

Result<LoadedRequest> load_request(const std::filesystem::path& root, std::string_view request_path,
                                   const CollectionSecrets& secrets) {
    const std::filesystem::path file = root / std::filesystem::path(std::string(request_path));
    Result<std::optional<std::string>> text = read_data_file(file, collection_file_limit);
    if (!text) {
        return std::unexpected(text.error());
    }
    if (!*text) {
        return std::unexpected(make_error(file.string() + ": no such file"));
    }
    Result<ParsedRequestFile> parsed = read_request_file(**text);
    if (!parsed) {
        return std::unexpected(make_error(file.string() + ": " + parsed.error().message));
    }
    LoadedRequest loaded{std::move(parsed->request), std::move(parsed->name), {}};
    for (SecretField field : secret_fields) {
        if (!parsed->expected.has(field)) {
            continue;
        }
        Result<std::string> kept = secrets.get(request_path, field);
        if (kept && !kept->empty()) {
            secret_text(loaded.request.auth, field) = std::move(*kept);
        } else {
            loaded.missing.push_back(field);
        }
    }
    return loaded;
}

}  // namespace quorvel

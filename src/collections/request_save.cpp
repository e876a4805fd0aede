#include "collections/request_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <cctype>
#include <cerrno>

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

namespace {

std::filesystem::path in_root(const std::filesystem::path& root, std::string_view path) {
    return root / std::filesystem::path(std::string(path));
}

// A file of this name or one that differs only in letter case is in the folder.
bool taken(const std::filesystem::path& folder, const std::string& file_name) {
    std::error_code error;
    if (std::filesystem::exists(folder / file_name, error)) {
        return true;
    }
    const auto folded = [](std::string text) {
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    };
    const std::string wanted = folded(file_name);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (folded(it->path().filename().string()) == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace

NewRequestPlace free_request_place(const std::filesystem::path& root, std::string_view folder_path,
                                   std::string_view name) {
    const std::filesystem::path folder = in_root(root, folder_path);
    std::string candidate(name);
    for (int copy = 2;; ++copy) {
        RequestPlace place = request_place(folder_path, candidate);
        const std::string file_name = std::filesystem::path(place.path).filename().string();
        if (!taken(folder, file_name)) {
            return {std::move(place), std::move(candidate)};
        }
        candidate = std::string(name) + " (" + std::to_string(copy) + ")";
    }
}

Status move_request(const std::filesystem::path& root, std::string_view from, std::string_view to,
                    CollectionSecrets& secrets) {
    const std::filesystem::path source = in_root(root, from);
    const std::filesystem::path target = in_root(root, to);
    if (Status folder = create_folder(target.parent_path()); !folder) {
        return folder;
    }
    // Never replaces a file that is there already, in one step.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        return std::unexpected(errno == EEXIST ? make_error(target.string() + " already exists")
                                               : os_error(errno));
    }
    secrets.move_request(from, to);
    if (Status saved = secrets.save(); !saved) {
        // The file goes back, so that it and its secrets stay together.
        static_cast<void>(
            ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, source.c_str(), RENAME_NOREPLACE));
        secrets.move_request(to, from);
        return saved;
    }
    return {};
}

Status delete_request(const std::filesystem::path& root, std::string_view request_path,
                      CollectionSecrets& secrets) {
    const std::filesystem::path file = in_root(root, request_path);
    if (::unlink(file.c_str()) != 0) {
        return std::unexpected(os_error(errno));
    }
    secrets.forget_request(request_path);
    return secrets.save();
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

Result<bool> save_folder_file(const std::filesystem::path& root, std::string_view folder_path,
                              const FolderFile& folder) {
    const std::filesystem::path dir = in_root(root, folder_path);
    if (Status made = create_folder(dir); !made) {
        return std::unexpected(made.error());
    }
    return write_if_changed(dir / folder_file_name, write_folder_file(folder));
}

Result<bool> save_collection_file(const std::filesystem::path& root,
                                  const CollectionFile& collection) {
    if (Status made = create_folder(root); !made) {
        return std::unexpected(made.error());
    }
    return write_if_changed(root / collection_file_name, write_collection_file(collection));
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

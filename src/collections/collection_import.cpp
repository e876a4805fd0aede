/*
 * Turns another program's export into a collection folder in two stages. Reading parses the text
 * as JSON, recognises its format and gives an ImportedCollection; writing walks that collection's
 * nodes from index 0 and creates folders and files as it goes. Secrets that must be sealed are set
 * in the CollectionSecrets object during the walk and reach the disk when it is saved afterwards.
 * The flush comes last, since the single files are written without one.
 */
#include "collections/collection_import.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <set>

#include "collections/collection_files.h"
#include "collections/collection_limits.h"
#include "collections/file_names.h"
#include "collections/folder_files.h"
#include "collections/har_import.h"
#include "collections/postman_import.h"
#include "collections/request_file.h"
#include "json/json_reader.h"
#include "storage/data_folder.h"
#include "storage/posix_file.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view not_either = "not a Postman collection or a HAR file: ";

// Two names that differ only in letter case are one file on some systems a team shares on.
std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Walks the imported nodes recursively, with folder() calling itself for subfolders and request()
// for the leaves. It keeps references to its arguments, so it must not outlive the call that made
// it. The count in done_ runs across all folders, which lets progress be reported against the
// total for the whole collection.
class ImportWriter {
  public:
    ImportWriter(const ImportedCollection& collection, const fs::path& root,
                 CollectionSecrets& secrets, const ImportProgress& progress)
        : collection_(collection),
          root_(root),
          secrets_(secrets),
          progress_(progress),
          total_(collection.request_count()) {}

    Status folder(std::size_t index, const std::string& path);

  private:
    Status request(const ImportedNode& node, const std::string& path, bool name_in_file);

    const ImportedCollection& collection_;
    const fs::path& root_;
    CollectionSecrets& secrets_;
    const ImportProgress& progress_;
    std::size_t total_;
    std::size_t done_ = 0;
};

Status ImportWriter::request(const ImportedNode& node, const std::string& path, bool name_in_file) {
    for (SecretField field : secret_fields) {
        const std::string& secret = secret_text(node.request.auth, field);
        // Empty secrets and plain variable references are not put in the store.
        if (must_seal(secret)) {
            if (Status kept = secrets_.set(path, field, secret); !kept) {
                return kept;
            }
        }
    }
    // The name goes into the file when the file name had to be cut and so no longer carries it
    // whole.
    const std::optional<std::string_view> name =
        name_in_file ? std::optional<std::string_view>(node.name) : std::nullopt;
    if (Status written = write_new_file(root_ / path, write_request_file(node.request, name));
        !written) {
        return written;
    }
    ++done_;
    if (progress_) {
        progress_(done_, total_);
    }
    return {};
}

// Writes the children of one node first and its own description file last, when the order list is
// complete. The path is relative to the root, with '/' between parts, and empty for the root
// itself; the same path is the key for a request's secrets.
Status ImportWriter::folder(std::size_t index, const std::string& path) {
    const ImportedNode& here = collection_.nodes[index];
    const fs::path on_disk = path.empty() ? root_ : root_ / path;
    std::set<std::string> taken;
    std::vector<std::string> order;
    for (std::size_t child : here.children) {
        const ImportedNode& node = collection_.nodes[child];
        const bool is_folder = node.kind == ImportedNode::Kind::Folder;
        std::string name = node.name;
        std::string file_name;
        bool cut = false;
        // Tries the plain name, then numbered ones until the folded file name is free. Requests
        // "Get", "get" and "GET" in one folder become "Get", "get (2)" and "GET (3)".
        for (int copy = 2;; ++copy) {
            if (is_folder) {
                FolderFileName folder_name = folder_file_name_for(name, path.empty());
                file_name = std::move(folder_name.file_name);
                cut = folder_name.cut;
            } else {
                RequestFileName request_name = request_file_name(name);
                file_name = std::move(request_name.file_name);
                cut = request_name.cut;
            }
            if (taken.insert(folded(file_name)).second) {
                break;
            }
            // Starts from the node's own name each time, so suffixes do not pile up as "name (2)
            // (3)".
            name = node.name + " (" + std::to_string(copy) + ")";
        }
        order.push_back(file_name);
        std::string child_path = path;
        if (!child_path.empty()) {
            child_path += '/';
        }
        child_path += file_name;
        if (is_folder) {
            // The folder must exist before the recursive call writes files into it.
            if (::mkdir((root_ / child_path).c_str(), 0777) != 0) {
                return std::unexpected(os_error(errno));
            }
            if (Status written = folder(child, child_path); !written) {
                return written;
            }
        } else {
            // A copy carries the numbered name, so a file whose name was cut still records the
            // name it was given here.
            ImportedNode renamed = node;
            renamed.name = name;
            if (Status written = request(renamed, child_path, cut); !written) {
                return written;
            }
        }
    }
    // Index 0 is the root, which gets the collection file even when it has no children.
    if (index == 0) {
        CollectionFile file{collection_.name, collection_format_version, std::move(order),
                            collection_.description};
        return write_new_file(on_disk / collection_file_name, write_collection_file(file));
    }
    // A folder with neither children nor a description has nothing to record, so the directory
    // alone stands for it.
    if (order.empty() && here.description.empty()) {
        return {};
    }
    return write_new_file(on_disk / folder_file_name,
                          write_folder_file({std::move(order), here.description}));
}

}  // namespace

Result<ImportedCollection> read_import(std::string_view text) {
    Result<JsonValue> document = parse_json(text);
    if (!document) {
        return std::unexpected(make_error(std::string(not_either) + "it is not JSON (" +
                                          document.error().message + ")"));
    }
    // The Postman test comes first, so a document that passed both tests would be read as a
    // Postman collection.
    if (looks_like_postman(*document)) {
        return import_postman(*document);
    }
    if (looks_like_har(*document)) {
        return import_har(*document);
    }
    return std::unexpected(make_error(
        std::string(not_either) +
        (document->as_object() ? "it has neither the \"info\" and \"item\" of a collection nor "
                                 "the \"log\" of a HAR file"
                               : "it holds no JSON object")));
}

Result<ImportedCollection> read_import_file(const fs::path& file) {
    Result<std::optional<std::string>> text = read_data_file(file, import_file_limit);
    if (!text) {
        return std::unexpected(text.error());
    }
    // A missing file arrives as an empty optional and not as an error, so it needs its own
    // message.
    if (!*text) {
        return std::unexpected(make_error("cannot read " + file.string() + ": no such file"));
    }
    return read_import(**text);
}

Status write_imported_collection(const ImportedCollection& collection, const fs::path& folder,
                                 CollectionSecrets& secrets, const ImportProgress& progress) {
    if (Status made = create_folder(folder); !made) {
        return made;
    }
    std::error_code error;
    if (!fs::is_empty(folder, error) || error) {
        return std::unexpected(make_error(folder.string() + " is not empty"));
    }
    // folder(0, "") reads nodes[0] without a check of its own.
    if (collection.nodes.empty()) {
        return std::unexpected(make_error("the collection has no root"));
    }
    if (Status written = ImportWriter(collection, folder, secrets, progress).folder(0, "");
        !written) {
        return written;
    }
    // Saved after the walk, so a file that fails to write leaves the sealed store on disk
    // unchanged.
    if (Status saved = secrets.save(); !saved) {
        return saved;
    }
    return flush_file_system(folder);
}

}  // namespace quorvel

/*
 * Walks a collection folder depth first and turns it into a flat vector of nodes linked by index,
 * with a list of what could not be read. read_collection checks the root, makes node 0 and starts
 * TreeReader on it. For each folder the reader lists the entries, sorts them by the order kept in
 * the folder's own JSON file, then adds requests and recurses into subfolders. A node is added
 * before anything inside it, so a parent's index is lower than its children's. A damaged file is
 * recorded as a problem and does not end the walk.
 */
#include "collections/collection_tree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_map>

#include "collections/collection_limits.h"
#include "collections/file_names.h"
#include "collections/folder_files.h"
#include "storage/posix_file.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;  // on disk
    bool folder = false;
};

// The folder's entries worth showing; nullopt when it cannot be opened.
std::optional<std::vector<Entry>> list_folder(const fs::path& folder, bool at_root) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view name = item->d_name;
        if (name.starts_with('.')) {
            continue;  // ".", "..", and hidden entries such as ".git"
        }
        bool is_folder = item->d_type == DT_DIR;
        bool is_file = item->d_type == DT_REG;
        // The directory entry alone cannot settle these two: a link's type says nothing of its
        // target, and some file systems report no type. A dangling link fails in stat and is left
        // out.
        if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
            struct stat info {};
            const bool link = item->d_type == DT_LNK;
            if (::stat((folder / item->d_name).c_str(), &info) != 0) {
                continue;
            }
            // A link to a folder could lead back up and round for ever: not followed.
            is_folder = !link && S_ISDIR(info.st_mode);
            is_file = S_ISREG(info.st_mode);
        }
        // Held back only at the root; a folder of that name further down is an ordinary one.
        if (is_folder && !(at_root && name == environments_folder_name)) {
            entries.push_back({std::string(name), true});
        } else if (is_file && name.ends_with(request_file_suffix)) {
            entries.push_back({std::string(name), false});
        }
    }
    ::closedir(dir);
    return entries;
}

// The listed names first, in their order; the rest folders first, then by name.
void order_entries(std::vector<Entry>& entries, const std::vector<std::string>& order) {
    // The keys are views into `order`, which must outlive the map. emplace keeps the first rank of
    // a repeated name: for {"b", "a", "b"}, b is 0, a is 1 and an unlisted entry gets 3, behind
    // both.
    std::unordered_map<std::string_view, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank.emplace(order[i], i);
    }
    const auto position = [&](const Entry& e) {
        const auto found = rank.find(e.name);
        return found == rank.end() ? order.size() : found->second;
    };
    std::ranges::sort(entries, [&](const Entry& a, const Entry& b) {
        const std::size_t pa = position(a);
        const std::size_t pb = position(b);
        if (pa != pb) {
            return pa < pb;
        }
        if (a.folder != b.folder) {
            return a.folder;
        }
        return a.name < b.name;
    });
}

std::string join(std::string_view folder, std::string_view name) {
    // No leading "/" for an entry of the root: appending an absolute path to `root_` would replace
    // it and lead out of the collection.
    if (folder.empty()) {
        return std::string(name);
    }
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append("/").append(name);
    return path;
}

// Fills a tree that already holds the root as node 0; both references must outlive the reader. One
// reader serves one walk, since visited_ is not reset.
class TreeReader {
  public:
    TreeReader(const fs::path& root, CollectionTree& tree) : root_(root), tree_(tree) {}

    void folder(std::uint32_t index, std::size_t depth);

  private:
    void problem(std::string path, const Error& error) {
        tree_.problems.push_back(
            {std::move(path), position_in_message(error.message), error.message});
    }
    std::vector<std::string> read_order(std::uint32_t index);
    void request(std::uint32_t parent, const std::string& path, const std::string& file_name);
    // The new index is the size before the push, and the parent must already be in the tree. The
    // push can reallocate the vector, so hold no reference into `nodes` across a call.
    std::uint32_t add(CollectionNode node) {
        const auto index = static_cast<std::uint32_t>(tree_.nodes.size());
        tree_.nodes[node.parent].children.push_back(index);
        tree_.nodes.push_back(std::move(node));
        return index;
    }

    const fs::path& root_;
    CollectionTree& tree_;
    std::size_t visited_ = 0;
};

// The folder's order from folder.json (collection.json at the root), noting a damaged one.
std::vector<std::string> TreeReader::read_order(std::uint32_t index) {
    const bool at_root = index == 0;
    const std::string path =
        join(tree_.nodes[index].path, at_root ? collection_file_name : folder_file_name);
    Result<std::optional<std::string>> text = read_data_file(root_ / path, collection_file_limit);
    // A damaged file costs the folder its order, not its entries: with an empty list every entry
    // counts as unlisted, so they are shown folders first, by name.
    if (!text) {
        problem(path, text.error());
        return {};
    }
    if (!*text) {
        return {};
    }
    if (at_root) {
        Result<CollectionFile> file = read_collection_file(**text);
        if (!file) {
            problem(path, file.error());
            return {};
        }
        // Without a readable collection.json these keep their defaults: an empty name, which
        // read_collection replaces with the folder's own, and version 0.
        tree_.name = std::move(file->name);
        tree_.format_version = file->format_version;
        tree_.nodes[0].description = std::move(file->description);
        return std::move(file->order);
    }
    Result<FolderFile> file = read_folder_file(**text);
    if (!file) {
        problem(path, file.error());
        return {};
    }
    tree_.nodes[index].description = std::move(file->description);
    return std::move(file->order);
}

void TreeReader::request(std::uint32_t parent, const std::string& path,
                         const std::string& file_name) {
    CollectionNode node;
    node.parent = parent;
    node.path = path;
    // list_folder has made sure of the suffix, so the subtraction cannot wrap.
    // "get%3Fuser.request.json" is cut to "get%3Fuser" and shown as "get?user" unless the file
    // carries a name.
    const std::string_view stem =
        std::string_view(file_name).substr(0, file_name.size() - request_file_suffix.size());
    node.name = decode_file_name(stem);
    Result<std::optional<std::string>> text = read_data_file(root_ / path, collection_file_limit);
    Result<ParsedRequestFile> parsed =
        !text    ? Result<ParsedRequestFile>(std::unexpected(text.error()))
        : !*text ? Result<ParsedRequestFile>(std::unexpected(make_error("no such file")))
                 : read_request_file(**text);
    if (!parsed) {
        node.kind = CollectionNode::Kind::Damaged;
        problem(path, parsed.error());
        add(std::move(node));
        return;
    }
    node.kind = CollectionNode::Kind::Request;
    node.method = std::move(parsed->request.method);
    if (parsed->name) {
        node.name = std::move(*parsed->name);
    }
    add(std::move(node));
}

void TreeReader::folder(std::uint32_t index, std::size_t depth) {
    // A copy, not a reference: add() below can move the nodes.
    const std::string folder_path = tree_.nodes[index].path;
    std::optional<std::vector<Entry>> entries =
        list_folder(folder_path.empty() ? root_ : root_ / folder_path, index == 0);
    if (!entries) {
        problem(folder_path, make_error("cannot list the folder"));
        return;
    }
    order_entries(*entries, read_order(index));
    for (const Entry& entry : *entries) {
        // The count covers the whole walk, so past the limit each enclosing folder also stops at
        // its next entry, if it has one.
        if (++visited_ > collection_max_entries) {
            problem(folder_path, make_error("more entries than the limit of " +
                                            std::to_string(collection_max_entries)));
            return;
        }
        std::string path = join(folder_path, entry.name);
        if (!entry.folder) {
            request(index, path, entry.name);
            continue;
        }
        // The root has depth 0. A folder exactly at the limit still shows its requests; the
        // folders inside it get a problem each and no node.
        if (depth + 1 > collection_max_depth) {
            problem(path, make_error("deeper than the limit of " +
                                     std::to_string(collection_max_depth) + " folders"));
            continue;
        }
        CollectionNode node;
        node.kind = CollectionNode::Kind::Folder;
        node.parent = index;
        node.name = decode_file_name(entry.name);
        node.path = std::move(path);
        const std::uint32_t child = add(std::move(node));
        folder(child, depth + 1);
    }
}

}  // namespace

Result<CollectionTree> read_collection(const fs::path& root) {
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) {
        return std::unexpected(
            make_error("cannot open " + root.string() + ": " + os_error(errno).message));
    }
    if (!S_ISDIR(info.st_mode)) {
        return std::unexpected(make_error(root.string() + " is not a folder"));
    }
    CollectionTree tree;
    tree.nodes.emplace_back();
    // A root written as "/data/api/" has an empty filename; its parent path is "/data/api", which
    // gives "api".
    tree.nodes[0].name =
        root.filename().empty() ? root.parent_path().filename().string() : root.filename().string();
    TreeReader(root, tree).folder(0, 0);
    if (tree.name.empty()) {
        tree.name = tree.nodes[0].name;
    }
    tree.nodes[0].name = tree.name;
    return tree;
}

}  // namespace quorvel
